#pragma once
// The custom-control host. A custom control lives in a control file and is
// named by that file and its class; the program sets its properties by their
// index in the control's property list. Each control file registers a
// factory here that builds the control's widget and its property setter.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/control.h"

// What a control file provides for one of its classes.
struct CustomControlClass {
  std::function<QWidget*()> createWidget;
  // Sets property `index` of the widget; false for an index the class lacks.
  std::function<bool(QWidget* widget, int index, int32_t value)> setProperty;
  // Reads property `index`; 0 for an index the class lacks.
  std::function<int32_t(QWidget* widget, int index)> getProperty;
  std::function<void(QWidget* widget, const std::string& caption)> setCaption;
  // What the control is, in words, for assistive technology ("Die").
  std::string kind;
};

// The classes of the control files shipped with the program (file names
// compared without regard to case).
const CustomControlClass* FindCustomControlClass(const std::string& fileName,
                                                 const std::string& className);

class TVBXControl : public TControl {
 public:
  // Throws EInvalidOperation when the file does not hold the class.
  TVBXControl(TComponent* owner, const std::string& fileName, const std::string& className);

  void SetProp(int index, int32_t value);
  int32_t GetProp(int index) const;

 protected:
  void ApplyCaption() override;

 private:
  TVBXControl(TComponent* owner, const CustomControlClass& cls);
  const CustomControlClass& class_;
};
