// The needle-gauge control file's property list.
#include "platform/vbx/control_files.h"
#include "platform/vbx/needle_gauge_widget.h"
#include "platform/vcl/color.h"

namespace {

// These numbers belong to this class alone: the value is 20 here and 16 for the die.
enum GaugeProperty {
  kBackColor = 12,
  kForeColor = 13,
  kInnerTop = 14,
  kInnerLeft = 15,
  kInnerRight = 16,
  kInnerBottom = 17,
  kMin = 18,
  kMax = 19,
  kValue = 20,
  kStyle = 21,
  kAutosize = 22,
  kNeedleWidth = 27,
};

// Unchecked, like the die's cast: valid only for widgets made by this class's createWidget.
NeedleGaugeWidget* Gauge(QWidget* w) { return static_cast<NeedleGaugeWidget*>(w); }

bool SetGaugeProperty(QWidget* w, int index, int32_t value) {
  // Number properties take the low 16 bits as signed, so 65546 becomes 10 and 40000 becomes
  // -25536. Colours use the full 32-bit value instead, since cutting it would lose part of the
  // colour.
  const auto v16 = static_cast<int16_t>(value);
  switch (index) {
    case kBackColor:
      Gauge(w)->setBackColor(ColorToQColor(value));
      return true;
    case kForeColor:
      Gauge(w)->setForeColor(ColorToQColor(value));
      return true;
    case kInnerTop:
      Gauge(w)->setInnerTop(v16);
      return true;
    case kInnerLeft:
      Gauge(w)->setInnerLeft(v16);
      return true;
    case kInnerRight:
      Gauge(w)->setInnerRight(v16);
      return true;
    case kInnerBottom:
      Gauge(w)->setInnerBottom(v16);
      return true;
    case kMin:
      Gauge(w)->setMinValue(v16);
      return true;
    case kMax:
      Gauge(w)->setMaxValue(v16);
      return true;
    // Min, Max and Value may be set in any order, because the widget stores them without checking
    // one against another. A value of 150 set under a Max of 100 pins the needle at the right end,
    // and moves it to 45 degrees once Max becomes 200.
    case kValue:
      Gauge(w)->setValue(v16);
      return true;
    case kStyle:
      return true;  // one dial style: the semicircle
    case kAutosize:
      return true;  // the dial always fills the control
    case kNeedleWidth:
      Gauge(w)->setNeedleWidth(v16);
      return true;
    default:
      return false;
  }
}

int32_t GetGaugeProperty(QWidget* w, int index) {
  switch (index) {
    case kMin:
      return Gauge(w)->minValue();
    case kMax:
      return Gauge(w)->maxValue();
    case kValue:
      return Gauge(w)->value();
    // May differ from the number set, as the widget raises widths below 1 to 1.
    case kNeedleWidth:
      return Gauge(w)->needleWidth();
    default:
      return 0;
  }
}

void SetGaugeCaption(QWidget* w, const std::string& caption) {
  // fromStdString reads the bytes as UTF-8.
  Gauge(w)->setCaption(QString::fromStdString(caption));
}

}  // namespace

// Built once and kept until the program ends, so controls can hold the reference. Unlike the die,
// this class supplies a caption setter, so TVBXControl passes captions on to the widget.
const CustomControlClass& NeedleGaugeControlClass() {
  static const CustomControlClass cls{[] { return new NeedleGaugeWidget; }, SetGaugeProperty,
                                      GetGaugeProperty, SetGaugeCaption, "Needle gauge"};
  return cls;
}
