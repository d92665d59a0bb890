/*
 * Builds a control of two stacked arrows that holds no value itself. Clicks on the arrows, and the
 * Up and Down keys caught by the container widget, meet in UpClick and DownClick, which run the
 * handler, if one is set, under Application->Guard. The arrows are children of the container, so
 * SetBounds has to place them again whenever the control's size changes.
 */
#include "platform/vcl/spin_button.h"

#include <QKeyEvent>
#include <QToolButton>

#include "platform/vcl/application.h"
#include "platform/vcl/focus_mark.h"

namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAccessibleName(name);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  // The focus has to stay on the container, since its keyPressEvent is what turns the keys into
  // steps.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// The spin button's own widget: with the focus, the Up and Down keys step
// as the arrows do.
class SpinButtonWidget : public QWidget {
 public:
  // Stores the pointer and nothing more: the TSpinButton is still being constructed when this
  // runs.
  explicit SpinButtonWidget(TSpinButton* spin) : spin_(spin) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Up)
      spin_->UpClick();
    else if (event->key() == Qt::Key_Down)
      spin_->DownClick();
    else
      QWidget::keyPressEvent(event);
  }

 private:
  TSpinButton* spin_;
};

}  // namespace

TSpinButton::TSpinButton(TComponent* owner) : TControl(owner, new SpinButtonWidget(this)) {
  Widget()->setFocusPolicy(Qt::TabFocus);
  auto* up = ArrowButton(Widget(), Qt::UpArrow, "Up");
  auto* down = ArrowButton(Widget(), Qt::DownArrow, "Down");
  up_ = up;
  down_ = down;
  NewFocusMarkOverlay(Widget());
  QObject::connect(up, &QToolButton::clicked, [this] { UpClick(); });
  QObject::connect(down, &QToolButton::clicked, [this] { DownClick(); });
}

void TSpinButton::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  // With an odd height the lower arrow gets the spare pixel: 25 gives 12 above and 13 below.
  const int upper = height / 2;
  up_->setGeometry(0, 0, width, upper);
  down_->setGeometry(0, upper, width, height - upper);
}

void TSpinButton::UpClick() {
  if (OnUpClick) Application->Guard([&] { OnUpClick(this); });
}

void TSpinButton::DownClick() {
  if (OnDownClick) Application->Guard([&] { OnDownClick(this); });
}
