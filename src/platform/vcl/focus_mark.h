#pragma once
// The mark of a control that has the keyboard focus: a dotted rectangle just
// inside the control, drawn by inverting what lies beneath, so it shows on
// any colour and a second drawing takes it away.
#include <QRect>

class QPainter;
class QWidget;

void DrawFocusMark(QPainter& painter, const QRect& rect);

// A child that draws the focus mark of its parent over the parent's other
// children (the arrows of a spin button) while the parent has the focus. It
// fills the parent; keep it the last child created, and resize it with the
// parent.
QWidget* NewFocusMarkOverlay(QWidget* parent);
