#pragma once
// TAboutBoxDlg: the component that shows the About box. Its four texts are
// the product data; ShowAboutBox builds a fresh About form (about_box.h), writes
// the product data and a summary of the machine into it and shows it
// modally. The summary is read from the Windows and DOS services at that
// moment: the versions, the processor flags, free memory and resources, the
// free space of drive C and the user's name held as string 514 of "USER".
#include <cstdint>
#include <string>

#include "platform/vcl/component.h"
#include "platform/win/module.h"

class TAboutBoxDlg : public TComponent {
 public:
  using TComponent::TComponent;

  const std::string& ProductName() const { return productName_; }
  void setProductName(const std::string& value);
  const std::string& Version() const { return version_; }
  void setVersion(const std::string& value);
  const std::string& Copyright() const { return copyright_; }
  void setCopyright(const std::string& value);
  const std::string& Comments() const { return comments_; }
  void setComments(const std::string& value);

  // True when the form closed with the modal result OK; its button closes it
  // with Cancel, so this is false.
  bool ShowAboutBox();

 private:
  std::string productName_;
  std::string version_;
  std::string copyright_;
  std::string comments_;

  // Working fields of the last showing.
  win::HINSTANCE moduleHandle_ = 0;
  std::string nameBuffer_;
  uint16_t winVersion_ = 0;
  uint16_t dosVersion_ = 0;
  uint32_t winFlags_ = 0;
};
