#pragma once
// TSpinEdit: a text box for a whole number with two small arrow buttons on
// its right. The box keeps whatever the user types (digits and a sign); Value
// reads that text as a decimal number, or MinValue when it is not one.
// Writing Value, the arrows and the Up/Down keys keep the number within
// MinValue..MaxValue; so does the focus moving on to another control of the
// window, which clamps a typed value. Enter in the box presses the form's
// default button as the text stands, without that clamp. A range whose
// MaxValue is not above its MinValue sets no limits.
#include <string>

#include "platform/vcl/control.h"

class QLineEdit;
class QToolButton;

class TSpinEdit : public TControl {
 public:
  explicit TSpinEdit(TComponent* owner);
  void SetBounds(int left, int top, int width, int height) override;

  int MinValue() const { return minValue_; }
  void setMinValue(int value) { minValue_ = value; }
  int MaxValue() const { return maxValue_; }
  void setMaxValue(int value) { maxValue_ = value; }
  int Increment() const { return increment_; }
  void setIncrement(int step) { increment_ = step; }

  int Value() const;
  void setValue(int value);

  // The number of characters the user can type; 0 = no limit.
  int MaxLength() const;
  void setMaxLength(int length);

  std::string Text() const;
  void setText(const std::string& text);

  // The arrows' actions: Value one Increment up or down, within the range.
  void UpClick();
  void DownClick();

  // What the box does when the user leaves it or presses Enter in it;
  // false when the form has no default button that can be pressed.
  void ClampTypedValue();
  bool PressDefaultButton();

 protected:
  void ApplyColor() override;

 private:
  int Clamped(int value) const;

  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
  int minValue_ = 0;
  int maxValue_ = 0;
  int increment_ = 1;
};
