// The die-face control file's property list.
#include "platform/vbx/control_files.h"
#include "platform/vbx/die_face_widget.h"
#include "platform/vcl/color.h"

namespace {

// Indices count within this control's own list: 16 is the value here, but the right inner margin
// in the gauge's list.
enum DieProperty {
  kBackColor = 3,
  kValue = 16,
  kAutoSize = 23,
  kTopSideColor = 24,
  kRightSideColor = 25,
  kLeftSideColor = 26,
  kFillColor = 27,
};

// The cast is unchecked. It holds because the class record below pairs these functions with a
// createWidget that makes a DieFaceWidget.
DieFaceWidget* Die(QWidget* w) { return static_cast<DieFaceWidget*>(w); }

bool SetDieProperty(QWidget* w, int index, int32_t value) {
  // Converted before the index is looked at, so it also runs for kValue, which ignores the result.
  const QColor color = ColorToQColor(value);
  switch (index) {
    case kBackColor:
      Die(w)->setBackColor(color);
      return true;
    case kValue:
      // Only the low 16 bits count, read as signed, and the widget then clamps to 1..6: 65541
      // becomes 5, while 65535 becomes -1 and shows 1.
      Die(w)->setValue(static_cast<int16_t>(value));
      return true;
    case kAutoSize:
      return true;  // the face always fills the control
    case kTopSideColor:
      Die(w)->setTopSideColor(color);
      return true;
    case kRightSideColor:
      Die(w)->setRightSideColor(color);
      return true;
    case kLeftSideColor:
      Die(w)->setLeftSideColor(color);
      return true;
    case kFillColor:
      Die(w)->setFillColor(color);
      return true;
    default:
      return false;
  }
}

int32_t GetDieProperty(QWidget* w, int index) {
  switch (index) {
    case kBackColor:
      return QColorToColor(Die(w)->backColor());
    case kValue:
      // Gives the clamped face, not the number last set: after setting 9 it reads 6.
      return Die(w)->value();
    case kTopSideColor:
      return QColorToColor(Die(w)->topSideColor());
    case kRightSideColor:
      return QColorToColor(Die(w)->rightSideColor());
    case kLeftSideColor:
      return QColorToColor(Die(w)->leftSideColor());
    case kFillColor:
      return QColorToColor(Die(w)->fillColor());
    default:
      return 0;
  }
}

}  // namespace

// The record is built on the first call and lives until the program ends, so callers may keep the
// reference. Its initialisers follow the field order of CustomControlClass; the nullptr stands in
// the place of setCaption, which makes the control leave captions alone.
const CustomControlClass& DieFaceControlClass() {
  static const CustomControlClass cls{[] { return new DieFaceWidget; }, SetDieProperty,
                                      GetDieProperty, nullptr, "Die"};
  return cls;
}
