#pragma once
// The one colour scheme the forms are drawn in: the classic light scheme,
// silver faces with grey and white edges, navy highlights. The system colours
// (TColor values below zero) resolve here, and every widget, dialog and
// message box takes its palette from it, so the look and the fixed captions
// (navy, red, maroon on silver) stay as designed under any desktop style or
// dark theme.
#include <QColor>
#include <QPalette>

// System colour n (the Windows index: 5 window, 15 button face, ...); the
// button face for an index the scheme does not know.
QColor ClassicSystemColor(int index);

// The scheme as a Qt palette, for QApplication::setPalette.
QPalette ClassicPalette();
