/*
 * Gives the panel, group box and bevel their own painting on top of plain Qt widgets. TPanel and
 * TBevel sit on a PaintedBy widget, whose paint event calls back into the control's Paint; the
 * group box is drawn by its own QGroupBox subclass instead. The setters store a value and call
 * Invalidate, and the new look appears with the next paint.
 */
#include "platform/vcl/panel.h"

#include <QGroupBox>
#include <QPainter>

namespace {

// A group box drawn as the framework draws it: an etched frame whose top
// edge runs through the middle of the title's line, or along the box's top
// when it has no title, and the title on the box's colour over the frame.
class EtchedGroupBox : public QGroupBox {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const bool titled = !title().isEmpty();
    // Half the title's height, less one: a 16-pixel line puts the frame's top edge at 7.
    const int frameTop = titled ? metrics.height() / 2 - 1 : 0;
    DrawEtchedFrame(painter, rect().adjusted(0, frameTop, 0, 0));
    if (!titled) return;
    // Two pixels wider than the title, which is centred, so about one stays free on each side.
    const QRect text(kTitleLeft, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
    // Has to follow the frame, since it wipes out the piece of the top edge behind the title.
    painter.fillRect(text, palette().color(QPalette::Window));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, title());
  }

 private:
  static constexpr int kTitleLeft = 8;
};

// A widget whose painting is done by a framework control.
template <typename Control>
class PaintedBy : public QWidget {
 public:
  // Called while the control is still being constructed, so the pointer may only be stored here;
  // it is first used when painting.
  explicit PaintedBy(Control* control) : control_(control) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    control_->Paint(painter);
  }

 private:
  Control* control_;
};

}  // namespace

TPanel::TPanel(TComponent* owner) : TControl(owner, new PaintedBy<TPanel>(this)) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  InitColor(clBtnFace);
  ApplyColor();
}

void TPanel::setBevelInner(TPanelBevel bevel) {
  bevelInner_ = bevel;
  Invalidate();
}

void TPanel::setBevelOuter(TPanelBevel bevel) {
  bevelOuter_ = bevel;
  Invalidate();
}

void TPanel::Paint(QPainter& painter) {
  QRect rect = Widget()->rect();
  // Each DrawBevel returns the rectangle the next step works in, so the outer bevel comes first,
  // then the inner one, then the caption.
  rect = DrawBevel(painter, rect, bevelOuter_);
  rect = DrawBevel(painter, rect, bevelInner_);
  if (!Caption().empty()) {
    painter.setPen(ColorToQColor(Font()->Color()));
    painter.setFont(Widget()->font());
    painter.drawText(rect, Qt::AlignCenter, QString::fromStdString(Caption()));
  }
}

TGroupBox::TGroupBox(TComponent* owner) : TControl(owner, new EtchedGroupBox) {
  Widget()->setFocusPolicy(Qt::NoFocus);
}

void TGroupBox::ApplyCaption() {
  static_cast<QGroupBox*>(Widget())->setTitle(QString::fromStdString(Caption()));
}

TBevel::TBevel(TComponent* owner) : TControl(owner, new PaintedBy<TBevel>(this)) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  // Mouse events pass through to whatever lies beneath the bevel.
  Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::setShape(TBevelShape shape) {
  shape_ = shape;
  Invalidate();
}

void TBevel::setStyle(TPanelBevel style) {
  style_ = style;
  Invalidate();
}

void TBevel::Paint(QPainter& painter) {
  const QRect rect = Widget()->rect();
  switch (shape_) {
    case TBevelShape::bsBox:
      DrawBevel(painter, rect, style_);
      break;
    case TBevelShape::bsFrame:
      DrawEtchedFrame(painter, rect, style_);
      break;
    case TBevelShape::bsTopLine:
      DrawBevel(painter, QRect(rect.left(), 0, rect.width(), 2), style_);
      break;
    case TBevelShape::bsBottomLine:
      // QRect's bottom() is the last row inside, so a height of 20 gives 19 and the two-pixel line
      // fills rows 18 and 19.
      DrawBevel(painter, QRect(rect.left(), rect.bottom() - 1, rect.width(), 2), style_);
      break;
  }
}
