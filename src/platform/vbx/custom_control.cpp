/*
 * Finds the class a control file provides and wraps its widget in a TControl. The public
 * constructor looks the class up by file and name, then hands it to the private one, which builds
 * the widget. From then on properties and captions go through the functions of that class, always
 * with this control's own widget.
 */
#include "platform/vbx/custom_control.h"

#include <algorithm>

#include "platform/rtl/ascii.h"
#include "platform/vbx/control_files.h"
#include "platform/vcl/exceptions.h"

namespace {

const CustomControlClass& Require(const std::string& fileName, const std::string& className) {
  const CustomControlClass* cls = FindCustomControlClass(fileName, className);
  if (!cls) throw EInvalidOperation("Cannot load control " + className + " from " + fileName);
  return *cls;
}

}  // namespace

// The file name matches in any case, but the class name must match exactly: "mhdc200.vbx" with
// "MhDice" is found, with "MHDICE" it gives null.
const CustomControlClass* FindCustomControlClass(const std::string& fileName,
                                                 const std::string& className) {
  const std::string file = ascii::ToUpper(fileName);
  if (file == "MHDC200.VBX" && className == "MhDice") return &DieFaceControlClass();
  if (file == "MHGA200.VBX" && className == "MhGauge") return &NeedleGaugeControlClass();
  return nullptr;
}

// Require runs before the widget is created, so an unknown class throws with no widget made.
TVBXControl::TVBXControl(TComponent* owner, const std::string& fileName,
                         const std::string& className)
    : TVBXControl(owner, Require(fileName, className)) {}

// The base is built before class_ is set, so the widget must come from the parameter cls. class_
// only refers to the class, which therefore has to outlive the control; the function-local statics
// of the control files do.
TVBXControl::TVBXControl(TComponent* owner, const CustomControlClass& cls)
    : TControl(owner, cls.createWidget()), class_(cls) {
  setAccessibleKind(cls.kind);
}

void TVBXControl::SetProp(int index, int32_t value) { class_.setProperty(Widget(), index, value); }

int32_t TVBXControl::GetProp(int index) const { return class_.getProperty(Widget(), index); }

void TVBXControl::ApplyCaption() {
  // The die's class has no caption setter, and calling an empty std::function would throw.
  if (class_.setCaption) class_.setCaption(Widget(), Caption());
}
