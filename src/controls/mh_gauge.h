/*
 * Wraps the gauge's numbered properties in typed accessors that keep no state of their own; only
 * the needle's value has a reader.
 */
#pragma once
// TMhgauge: the needle gauge from MHGA200.VBX, class "MhGauge".
#include "platform/vbx/custom_control.h"

class TMhgauge : public TVBXControl {
 public:
  explicit TMhgauge(TComponent* owner) : TVBXControl(owner, "MHGA200.VBX", "MhGauge") {}

  int16_t Value() const { return static_cast<int16_t>(GetProp(20)); }
  // The indices belong to this control alone: the value is 20 here but 16 on the die, where 16
  // here is the inner right edge.
  void setValue(int16_t value) { SetProp(20, value); }
  void setBackColor(TColor color) { SetProp(12, color); }
  void setForeColor(TColor color) { SetProp(13, color); }
  void setInnerTop(int16_t v) { SetProp(14, v); }
  void setInnerLeft(int16_t v) { SetProp(15, v); }
  void setInnerRight(int16_t v) { SetProp(16, v); }
  void setInnerBottom(int16_t v) { SetProp(17, v); }
  void setMin(int16_t v) { SetProp(18, v); }
  void setMax(int16_t v) { SetProp(19, v); }
  void setStyle(int16_t v) { SetProp(21, v); }
  void setAutosize(bool on) { SetProp(22, on); }
  void setNeedleWidth(int16_t v) { SetProp(27, v); }
};
