/*
 * Wraps a QRadioButton so that Click runs once each time the button becomes checked, by the user
 * or from code, and not when it is unchecked.
 */
#include "platform/vcl/radio_button.h"

#include <QRadioButton>

namespace {
QRadioButton* AsRadio(QWidget* w) { return static_cast<QRadioButton*>(w); }
}  // namespace

TRadioButton::TRadioButton(TComponent* owner) : TControl(owner, new QRadioButton) {
  Widget()->setFocusPolicy(Qt::StrongFocus);
  // A click on the button that is already checked changes nothing and
  // fires nothing.
  QObject::connect(AsRadio(Widget()), &QRadioButton::toggled, [this](bool checked) {
    if (checked && !settingInCode_) Click();
  });
}

bool TRadioButton::Checked() const { return AsRadio(Widget())->isChecked(); }

void TRadioButton::setChecked(bool on) {
  if (on == Checked()) return;
  // Qt emits toggled inside setChecked; the flag silences that handler, so the Click below is the
  // only one.
  settingInCode_ = true;
  AsRadio(Widget())->setChecked(on);
  settingInCode_ = false;
  if (on) Click();
}

void TRadioButton::ApplyCaption() { AsRadio(Widget())->setText(QString::fromStdString(Caption())); }
