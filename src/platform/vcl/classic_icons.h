#pragma once
// The message boxes' icons, drawn in the scheme's colours at 32 × 32 pixels:
// the stop sign (a red disc with a white cross), the exclamation mark on a
// yellow triangle, the information "i" and the question mark on white discs.
#include <QIcon>
#include <QStyle>

// The icon for one of the four message box pictures; a null icon for any
// other.
QIcon ClassicMessageIcon(QStyle::StandardPixmap which);
