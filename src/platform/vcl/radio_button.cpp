#include "platform/vcl/radio_button.h"

#include <QRadioButton>

namespace {
QRadioButton* AsRadio(QWidget* w) { return static_cast<QRadioButton*>(w); }
}  // namespace

TRadioButton::TRadioButton(TComponent* owner) : TControl(owner, new QRadioButton) {
  Widget()->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(AsRadio(Widget()), &QRadioButton::clicked, [this] {
    if (!settingInCode_) Click();
  });
}

bool TRadioButton::Checked() const { return AsRadio(Widget())->isChecked(); }

void TRadioButton::setChecked(bool on) {
  if (on == Checked()) return;
  settingInCode_ = true;
  AsRadio(Widget())->setChecked(on);
  settingInCode_ = false;
  if (on) Click();
}

void TRadioButton::ApplyCaption() { AsRadio(Widget())->setText(QString::fromStdString(Caption())); }
