#pragma once
// TSpinButton: two small stacked arrow buttons; OnUpClick and OnDownClick
// fire on each press (repeating while held), and for the Up and Down keys
// while it has the focus.
#include "platform/vcl/control.h"

class TSpinButton : public TControl {
 public:
  explicit TSpinButton(TComponent* owner);
  void SetBounds(int left, int top, int width, int height) override;

  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;
  void UpClick();
  void DownClick();

 private:
  QWidget* up_;
  QWidget* down_;
};
