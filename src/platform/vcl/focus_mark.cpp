/*
 * Draws a dotted rectangle by inversion, and has a child widget watch its parent's events to
 * repaint that mark on focus changes and follow the parent's size.
 */
#include "platform/vcl/focus_mark.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

void DrawFocusMark(QPainter& painter, const QRect& rect) {
  painter.save();
  painter.resetTransform();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // XOR with white flips the colour bits, so the same dots drawn again restore them.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPen dots(Qt::white, 1, Qt::CustomDashLine);
  dots.setDashPattern({1, 1});
  dots.setCosmetic(true);
  painter.setPen(dots);
  painter.setBrush(Qt::NoBrush);
  // The outline reaches one pixel past the width: 20 by 10 becomes 17 by 7, covering 1 to 18
  // across.
  painter.drawRect(rect.adjusted(1, 1, -2, -2));
  painter.restore();
}

namespace {

class FocusMarkOverlay : public QWidget {
 public:
  explicit FocusMarkOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    parent->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // False lets the parent still handle the event.
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    if (!parentWidget()->hasFocus()) return;
    QPainter painter(this);
    DrawFocusMark(painter, rect());
  }
};

}  // namespace

QWidget* NewFocusMarkOverlay(QWidget* parent) { return new FocusMarkOverlay(parent); }
