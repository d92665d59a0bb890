#include "platform/vcl/panel.h"

#include <qdrawutil.h>

#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionGroupBox>

namespace {

// A widget whose painting is done by a framework control.
template <typename Control>
class PaintedBy : public QWidget {
 public:
  explicit PaintedBy(Control* control) : control_(control) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    control_->Paint(painter);
  }

 private:
  Control* control_;
};

// The style draws the title; the frame is an etched line drawn here, since
// the style's own frame is a picture whose loading brings in every image
// format plugin.
class GroupBoxWidget : public QGroupBox {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect frame =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    qDrawShadeRect(&painter, frame, palette(), true, 1);
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    if (!title().isEmpty()) {
      // The title stands on the window's colour, over the frame's line.
      const QRect label =
          style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
      painter.fillRect(label.adjusted(-2, 0, 2, 0), palette().window());
    }
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
  }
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
  rect = DrawBevel(painter, rect, bevelOuter_);
  rect = DrawBevel(painter, rect, bevelInner_);
  if (!Caption().empty()) {
    painter.setPen(ColorToQColor(Font()->Color()));
    painter.setFont(Widget()->font());
    painter.drawText(rect, Qt::AlignCenter, QString::fromStdString(Caption()));
  }
}

TGroupBox::TGroupBox(TComponent* owner) : TControl(owner, new GroupBoxWidget) {
  Widget()->setFocusPolicy(Qt::NoFocus);
}

void TGroupBox::ApplyCaption() {
  static_cast<QGroupBox*>(Widget())->setTitle(QString::fromStdString(Caption()));
}

TBevel::TBevel(TComponent* owner) : TControl(owner, new PaintedBy<TBevel>(this)) {
  Widget()->setFocusPolicy(Qt::NoFocus);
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
  const TPanelBevel other =
      style_ == TPanelBevel::bvLowered ? TPanelBevel::bvRaised : TPanelBevel::bvLowered;
  switch (shape_) {
    case TBevelShape::bsBox:
      DrawBevel(painter, rect, style_);
      break;
    case TBevelShape::bsFrame:
      // An etched frame: a bevel and, one pixel in, its opposite.
      DrawBevel(painter, rect.adjusted(0, 0, -1, -1), style_);
      DrawBevel(painter, rect.adjusted(1, 1, 0, 0), other);
      break;
    case TBevelShape::bsTopLine:
      DrawBevel(painter, QRect(rect.left(), 0, rect.width(), 2), style_);
      break;
    case TBevelShape::bsBottomLine:
      DrawBevel(painter, QRect(rect.left(), rect.bottom() - 1, rect.width(), 2), style_);
      break;
  }
}
