#pragma once
// TRadioButton: one of a group of exclusive choices; the group is every radio
// button with the same parent. Checking a button (by the user or in code)
// unchecks its siblings and fires OnClick; clicking the checked button does
// nothing.
#include "platform/vcl/control.h"

class TRadioButton : public TControl {
 public:
  explicit TRadioButton(TComponent* owner);
  bool Checked() const;
  void setChecked(bool on);

 protected:
  void ApplyCaption() override;
  bool ShowsCaptionAsText() const override { return true; }

 private:
  bool settingInCode_ = false;
};
