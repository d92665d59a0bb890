// The status panel: the drive list, the unit buttons and "Detail".
#include <cmath>
#include <string>

#include "mainform/klmo1.h"
#include "platform/win/resources.h"
#include "sysinfo/cpu_speed.h"
#include "sysinfo/cpu_type.h"
#include "sysinfo/disk_space.h"
#include "sysinfo/drive_geometry_text.h"
#include "sysinfo/drive_space_text.h"
#include "sysinfo/free_memory_text.h"

namespace {

constexpr int kDriveLetters = 26;

std::string DriveCaption(uint8_t drive) { return std::string("Drive ") + char(drive + 64); }

}  // namespace

void TForm1::RefreshStatusPanel() {
  // The space text and the pie share one request for the drive's figures.
  const DiskFiguresScope oneRequestPerDrive;
  for (int i = 0; i < kDriveLetters; ++i)
    if (ListBox1->Selected(i)) SelectedDrive = uint8_t(i + 1);
  if (RadioButton1->Checked())
    SpaceUnits = kUnitsBytes;
  else if (RadioButton2->Checked())
    SpaceUnits = kUnitsKilobytes;
  else if (RadioButton3->Checked())
    SpaceUnits = kUnitsMegabytes;

  Label7->setCaption(DriveSpaceText(SelectedDrive, SpaceUnits, SelectedDrive));
  Label3->setCaption(DriveCaption(SelectedDrive));
  Label4->setCaption(CpuSpeedText() + " " + CpuTypeText());
  Label5->setCaption(FreeMemoryText());
  Gauge1->setProgress(win::GetFreeSystemResources(win::GFSR_SYSTEMRESOURCES));
  Gauge2->setProgress(win::GetFreeSystemResources(win::GFSR_GDIRESOURCES));
  Gauge3->setProgress(win::GetFreeSystemResources(win::GFSR_USERRESOURCES));
  // Rounded to nearest, halves to even (the default rounding mode).
  Gauge4->setProgress(static_cast<int>(std::nearbyint(FreeDiskPercent(SelectedDrive))));
  RefreshCalendarCaptions();
  MhDice1->setFillColor(Color());
  MhDice2->setFillColor(Color());
}

void TForm1::ListBox1Click(TObject*) { RefreshStatusPanel(); }

// The unit buttons show the space in their units at once and set the stake;
// SpaceUnits follows them at the next drive-list click.
void TForm1::RadioButton1Click(TObject*) {
  Label7->setCaption(DriveSpaceText(SelectedDrive, kUnitsBytes, SelectedDrive));
  Label3->setCaption(DriveCaption(SelectedDrive));
  Bet = 25;
}

void TForm1::RadioButton2Click(TObject*) {
  Label7->setCaption(DriveSpaceText(SelectedDrive, kUnitsKilobytes, SelectedDrive));
  Label3->setCaption(DriveCaption(SelectedDrive));
  Bet = 50;
}

void TForm1::RadioButton3Click(TObject*) {
  Label7->setCaption(DriveSpaceText(SelectedDrive, kUnitsMegabytes, SelectedDrive));
  Label3->setCaption(DriveCaption(SelectedDrive));
  Bet = 100;
}

void TForm1::BitBtn1Click(TObject*) {
  MessageDlg(DriveGeometryText(SelectedDrive), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
}
