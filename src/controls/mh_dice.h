/*
 * Gives the die's numbered control properties typed accessors, each passing straight through to
 * GetProp or SetProp, with no copy kept here.
 */
#pragma once
// TMhDice: the die face from MHDC200.VBX, class "MhDice".
#include "platform/vbx/custom_control.h"

class TMhDice : public TVBXControl {
 public:
  explicit TMhDice(TComponent* owner) : TVBXControl(owner, "MHDC200.VBX", "MhDice") {}

  // Reader and writer must use the same index; only this value and the fill colour can be read
  // back.
  int16_t Value() const { return static_cast<int16_t>(GetProp(16)); }
  void setValue(int16_t value) { SetProp(16, value); }
  TColor FillColor() const { return GetProp(27); }
  void setFillColor(TColor color) { SetProp(27, color); }
  void setBackColor(TColor color) { SetProp(3, color); }
  void setAutoSize(bool on) { SetProp(23, on); }
  void setTopSideColor(TColor color) { SetProp(24, color); }
  void setRightSideColor(TColor color) { SetProp(25, color); }
  void setLeftSideColor(TColor color) { SetProp(26, color); }
};
