// The main window: construction, the activation sequence, help and close.
#include "mainform/klmo1.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "mainform/month_names.h"
#include "platform/vcl/application.h"
#include "platform/vcl/exceptions.h"
#include "platform/win/resources.h"
#include "sysinfo/cpu_speed.h"
#include "sysinfo/cpu_type.h"
#include "sysinfo/disk_space.h"
#include "sysinfo/drive_space_text.h"
#include "sysinfo/free_memory_text.h"
#include "timeset/clock_format.h"

namespace {

// The ampersand makes W the button's access key. FormClose pairs this caption with mrIgnore.
const char* const kCloseWithoutSaving = "Close &without saving";

// Wraps a method of the form as an event handler. The lambda keeps the bare form pointer, so the
// form must live as long as anything that can raise the event; here that is the form itself and
// the components it owns.
template <typename Form>
TNotifyEvent Handler(Form* form, void (Form::*method)(TObject*)) {
  return [form, method](TObject* sender) { (form->*method)(sender); };
}

}  // namespace

// The order is fixed: BindHandlers goes through control pointers that have no value until
// CreateControls has set them.
TForm1::TForm1(TComponent* owner) : TForm(owner) {
  CreateControls();
  BindHandlers();
}

void TForm1::BindHandlers() {
  OnActivate = Handler(this, &TForm1::FormActivate);
  // Written out because Handler fits only events with a lone sender. The action is passed on by
  // reference, so that FormClose can change the caller's value.
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  RadioButton1->OnClick = Handler(this, &TForm1::RadioButton1Click);
  RadioButton2->OnClick = Handler(this, &TForm1::RadioButton2Click);
  RadioButton3->OnClick = Handler(this, &TForm1::RadioButton3Click);
  BitBtn3->OnClick = Handler(this, &TForm1::BitBtn3Click);
  BitBtn4->OnClick = Handler(this, &TForm1::BitBtn4Click);
  BitBtn5->OnClick = Handler(this, &TForm1::BitBtn5Click);
  BitBtn6->OnClick = Handler(this, &TForm1::BitBtn6Click);
  BitBtn7->OnClick = Handler(this, &TForm1::BitBtn7Click);
  Timer1->OnTimer = Handler(this, &TForm1::Timer1Timer);
  BitBtn11->OnClick = Handler(this, &TForm1::BitBtn11Click);
  PieBtn->OnClick = Handler(this, &TForm1::PieBtnClick);
  BitBtn12->OnClick = Handler(this, &TForm1::BitBtn12Click);
  BitBtn13->OnClick = Handler(this, &TForm1::BitBtn13Click);
  BitBtn14->OnClick = Handler(this, &TForm1::BitBtn14Click);
  Button1->OnClick = Handler(this, &TForm1::Button1Click);
  ListBox1->OnClick = Handler(this, &TForm1::ListBox1Click);
  SpinButton1->OnUpClick = Handler(this, &TForm1::SpinButton1UpClick);
  SpinButton1->OnDownClick = Handler(this, &TForm1::SpinButton1DownClick);
  SpeedButton1->OnClick = Handler(this, &TForm1::SpeedButton1Click);
  SpeedButton2->OnClick = Handler(this, &TForm1::SpeedButton2Click);
  SpeedButton3->OnClick = Handler(this, &TForm1::SpeedButton3Click);
  SpinButton2->OnUpClick = Handler(this, &TForm1::SpinButton2UpClick);
  SpinButton2->OnDownClick = Handler(this, &TForm1::SpinButton2DownClick);
  Button2->OnClick = Handler(this, &TForm1::Button2Click);
  BitBtn1->OnClick = Handler(this, &TForm1::BitBtn1Click);
  Button3->OnClick = Handler(this, &TForm1::Button3Click);
  SpeedButton4->OnClick = Handler(this, &TForm1::SpeedButton4Click);
  SpeedButton5->OnClick = Handler(this, &TForm1::SpeedButton5Click);
  RadioButton4->OnClick = Handler(this, &TForm1::RadioButton4Click);
  RadioButton5->OnClick = Handler(this, &TForm1::RadioButton5Click);
  Button4->OnClick = Handler(this, &TForm1::Button4Click);
}

// Fills the window with its first real figures, replacing the design's placeholders, and ends by
// starting the dice game. It waits for activation, not the constructor, and reads the date from
// Calendar1, so the calendar must already hold it.
void TForm1::FormActivate(TObject*) {
  // The window becomes active again after every dialog; fill it only once.
  if (activated_) return;
  // Set before the filling starts, so that an activation arriving while it runs returns at once.
  activated_ = true;

  Button3->setVisible(true);
  Font()->setName("Arial");
  StartDate.StartMonth = static_cast<int16_t>(Calendar1->Month());
  StartDate.StartDay = static_cast<int16_t>(Calendar1->Day());
  StartDate.StartYear = static_cast<int16_t>(Calendar1->Year());
  SpeedButton2->setCaption(std::to_string(Calendar1->Year()));
  Button2->setCaption(ClockText());
  for (char letter = 'A'; letter <= 'Z'; ++letter) ListBox1->Items()->Add(std::string(1, letter));
  // The list starts on C, the drive the panel shows.
  ListBox1->setItemIndex(2);
  // Comes before LoadSettings, while the month caption comes after it, so the caption uses
  // whatever offset LoadSettings leaves. With offset 12, March is index 3 + 12 = 15, "Marzo".
  LanguageOffset = 0;
  BitBtn1->setVisible(true);
  BitBtn1->setEnabled(true);
  LoadSettings();
  SpeedButton1->setCaption(MonthNames(Calendar1->Month() + LanguageOffset));
  // Set after LoadSettings, so the panel starts with drive C and megabytes in any case. Drives
  // count from 1 but list rows from 0: row 2 above is drive 3.
  SelectedDrive = 3;
  SpaceUnits = 2;
  Label7->setCaption(DriveSpaceText(SelectedDrive, SpaceUnits, SelectedDrive));
  // 3 + 64 is 67, the code of 'C'; drives 1 to 26 give 'A' to 'Z'. Without the cast the sum would
  // be an int, which cannot be appended to the string.
  Label3->setCaption(std::string("Drive ") + static_cast<char>(SelectedDrive + 64));
  Label4->setCaption(CpuSpeedText() + " " + CpuTypeText());
  Label5->setCaption(FreeMemoryText());
  Gauge1->setProgress(win::GetFreeSystemResources(0));
  Gauge2->setProgress(win::GetFreeSystemResources(1));
  Gauge3->setProgress(win::GetFreeSystemResources(2));
  // Rounds to the nearest whole percent where a plain cast would cut off: 42.7 shows as 43. In the
  // default rounding mode a half goes to the even number, so 42.5 gives 42.
  Gauge4->setProgress(static_cast<int>(std::nearbyint(FreeDiskPercent(SelectedDrive))));
  Mhgauge1->setValue(static_cast<int16_t>(CpuSpeedValue()));
  StartGame();
}

// Tries the save first and leaves Action as it came when that succeeds. Only a refused save with a
// user present can turn it into caNone, which keeps the window open.
void TForm1::FormClose(TObject*, TCloseAction& Action) {
  try {
    SaveSettings();
  } catch (const EInOutError& error) {
    // A save the system refuses keeps the window open, so that the user can
    // make room and close again; but it must never keep it open for good:
    // with no one to ask, the reason goes to stderr and the close goes on.
    if (unattendedClose_) {
      TellRefusedSave(error.Message());
    } else {
      const TModalResult answer =
          MessageDlg(error.Message(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK},
                     {{kCloseWithoutSaving, mrIgnore}}, 0);
      // Only the extra button answers mrIgnore; any other way out of the box counts as staying
      // open.
      if (answer != mrIgnore) Action = TCloseAction::caNone;
    }
  }
  // Worked out anew at each close, so a refused close followed by one that succeeds ends as true.
  // It also respects a caNone that the caller passed in.
  closeGoesAhead_ = Action != TCloseAction::caNone;
}

// Turns line breaks into spaces in a copy of the reason, so the message stays on one line; a
// "\r\n" becomes two spaces.
void TForm1::TellRefusedSave(const std::string& reason) {
  std::string line = reason;
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  std::fprintf(stderr, "Kalimo: the settings were not saved: %s\n", line.c_str());
  // Flushed at once, as the program may end right after this close.
  std::fflush(stderr);
}

// Opens topic 1, the one the window carries as its own help context.
void TForm1::BitBtn11Click(TObject*) { Application->HelpContext(1); }
