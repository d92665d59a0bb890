/*
 * Keeps the product texts, cut to length as they are set, and shows them with a fresh summary of
 * the machine. ShowAboutBox replaces the previous form, fills the labels of the new one and only
 * then calls ShowModal, which does not return until the form is closed.
 */
#include "about/about_box_dlg.h"

#include "about/about_box.h"
#include "platform/rtl/short_string.h"
#include "platform/vcl/application.h"
#include "platform/vcl/glyphs.h"
#include "platform/win/memory.h"
#include "platform/win/resources.h"
#include "platform/win/version.h"
#include "platform/win/win_flags.h"
#include "sysinfo/disk_space.h"

namespace {

// Room for the user's name: 29 characters and the terminating zero.
constexpr int kNameBufferSize = 30;
constexpr win::HINSTANCE kFirstValidInstance = 32;
constexpr uint8_t kDriveC = 3;

std::string VersionText(unsigned major, unsigned minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

}  // namespace

void TAboutBoxDlg::setProductName(const std::string& value) { productName_ = CutText(value); }
void TAboutBoxDlg::setVersion(const std::string& value) { version_ = CutText(value); }
void TAboutBoxDlg::setCopyright(const std::string& value) { copyright_ = CutText(value); }
void TAboutBoxDlg::setComments(const std::string& value) { comments_ = CutText(value); }

bool TAboutBoxDlg::ShowAboutBox() {
  // Only the newest About form is kept; the one shown before goes now.
  delete AboutBox;
  AboutBox = new TAboutBox(Application);

  AboutBox->ProductName->setCaption(productName_);
  AboutBox->Version->setCaption(version_);
  AboutBox->Copyright->setCaption(copyright_);
  AboutBox->Comments->setCaption(comments_);
  // The prefix adds six characters to a name that may already be at the limit, so the whole is cut
  // again.
  AboutBox->setCaption(CutText("About " + productName_));

  winVersion_ = static_cast<uint16_t>(win::GetVersion() & 0xFFFF);
  dosVersion_ = static_cast<uint16_t>(win::GetVersion() >> 16);
  // The two words hold their bytes in opposite order: Windows has the major version in the low
  // byte, DOS in the high one. 0x0A03 gives Windows "3.10", 0x0616 gives DOS "6.22".
  AboutBox->WinVersion->setCaption(VersionText(winVersion_ & 0xFF, winVersion_ >> 8));
  AboutBox->DosVersion->setCaption(VersionText(dosVersion_ >> 8, dosVersion_ & 0xFF));

  winFlags_ = win::GetWinFlags();
  AboutBox->Coprocessor->setCaption(winFlags_ & win::WF_80x87 ? "Present" : "Not Present");
  // With none of the three flags the caption stays empty; with several, the last match wins.
  if (winFlags_ & win::WF_CPU486) AboutBox->CPU->setCaption("486");
  if (winFlags_ & win::WF_CPU386) AboutBox->CPU->setCaption("386");
  if (winFlags_ & win::WF_CPU286) AboutBox->CPU->setCaption("286");

  // Thousands, not 1024s, and rounded down: 655360 bytes show as "655 KB".
  AboutBox->FreeMemory->setCaption(std::to_string(win::GetFreeSpace(0) / 1000) + " KB");
  AboutBox->FreeResources->setCaption(
      std::to_string(win::GetFreeSystemResources(win::GFSR_SYSTEMRESOURCES)) + "%");
  // -1 for a drive C that cannot be read shows as 0 MB.
  AboutBox->FreeDisk->setCaption(std::to_string(DriveFreeBytes(kDriveC) / 1000000) + " MB");

  moduleHandle_ = win::LoadLibrary("USER");
  // A result below 32 is an error code, not a handle: the name stays empty and there is nothing to
  // free.
  if (moduleHandle_ >= kFirstValidInstance) {
    if (win::LoadString(moduleHandle_, win::kUserNameString, nameBuffer_, kNameBufferSize) > 0)
      AboutBox->UserName->setCaption(nameBuffer_);
    win::FreeLibrary(moduleHandle_);
  }

  AboutBox->ProgramIcon->setPicture(ApplicationIcon());

  return AboutBox->ShowModal() == mrOk;
}
