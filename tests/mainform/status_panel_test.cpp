// The status panel on a running main window: drive-list clicks, the unit
// buttons and "Detail", with the controls found by name.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>

#include "mainform/month_names.h"
#include "support/main_window_fixture.h"
#include "support/modal_answer.h"
#include "sysinfo/cpu_speed.h"
#include "sysinfo/cpu_type.h"
#include "sysinfo/scripted_drives.h"
#include "timeset/clock_format.h"

namespace {

using sysinfo_test::DriveScript;
using sysinfo_test::Geometry;
using sysinfo_test::ScriptedDrive;
using sysinfo_test::WindowsType;

// The total sector count, 80 * 2 * 18 = 2880, goes in the fourth field here, while Disk() puts its
// total in the fifth. Space is left at its default, and the tests expect that to show as "Not
// found" with an empty pie.
ScriptedDrive EmptyFloppy() {
  ScriptedDrive d;
  d.type = WindowsType::kRemovable;
  d.deviceType = 7;
  d.geometry = Geometry{80, 2, 18, 2880, 0};
  return d;
}

// Free and total are bytes. The geometry agrees with itself, 1024 * 16 * 63 = 1032192, and the
// serial 0x1234ABCD is 305441741 in decimal, the form the "Detail" box shows.
ScriptedDrive Disk(uint64_t free, uint64_t total) {
  ScriptedDrive d;
  d.geometry = Geometry{1024, 16, 63, 0, 1032192};
  d.serial = 0x1234ABCD;
  d.space = dos::DiskSpace{free, total, 0};
  return d;
}

// Each test starts from a running window with drive C already shown.
class StatusPanelTest : public MainWindowTest {
 protected:
  StatusPanelTest() {
    // The drives must be in place before StartUp(), because activating the window already reads
    // drive C. The member is declared last in the class but is still built before this body runs.
    drives.InstallOn(dos);
    StartUp();
  }

  template <typename Widget>
  Widget* Find(const char* name) {
    // The lookup needs both the object name and a matching widget type. Callers use the result at
    // once, without a null check.
    auto* widget = Form1->Widget()->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Selects the drive's letter in the list as the user does.
  void ClickDrive(char letter) {
    // Rows count from 0, so 'A' is row 0 and 'Q' row 16, and the letter must be upper case.
    // Selecting the row that is already current changes nothing in the list, so Qt signals no
    // change.
    Find<QListWidget>("ListBox1")->setCurrentRow(letter - 'A');
    QApplication::processEvents();
  }

  void ClickButton(const char* name) {
    Find<QAbstractButton>(name)->click();
    QApplication::processEvents();
  }

  // Half of 1.6 GB free on C, 100 MB of 400 MB on D.
  DriveScript drives{{{'A', EmptyFloppy()},
                      {'C', Disk(800 * 1048576, 1600 * 1048576)},
                      {'D', Disk(100 * 1048576, 400 * 1048576)}}};
};

TEST_F(StatusPanelTest, ActivationShowsDriveC) {
  EXPECT_EQ(Form1->Label7->Caption(), "800 Mb/  1600Mb Total");
  EXPECT_EQ(Form1->Gauge4->Progress(), 50);
}

TEST_F(StatusPanelTest, EmptyFloppyDrive) {
  ClickDrive('A');
  // SelectedDrive counts from 1, one more than the list row.
  EXPECT_EQ(SelectedDrive, 1);
  EXPECT_EQ(Form1->Label7->Caption(), "Not found Drive A is a Floppy disk ");
  EXPECT_EQ(Form1->Label3->Caption(), "Drive A");
  EXPECT_EQ(Form1->Gauge4->Progress(), 0);
}

TEST_F(StatusPanelTest, DriveThatDoesNotExistStillShowsItsLetter) {
  ClickDrive('Q');
  EXPECT_EQ(SelectedDrive, 17);
  EXPECT_EQ(Form1->Label7->Caption(), " Invalid Drive ");
  EXPECT_EQ(Form1->Label3->Caption(), "Drive Q");
  EXPECT_EQ(Form1->Gauge4->Progress(), 0);
}

TEST_F(StatusPanelTest, DriveListClickRefreshesEveryFigure) {
  const std::string speedBefore = Form1->Label4->Caption();
  pc.SetTicksPerRun(50);
  // 32 GB is 32768 MB, a byte count that does not fit in 32 bits.
  system.availableMemoryBytes = uint64_t(32) << 30;
  system.freeHandlePercent = 40;
  system.freeTaskPercent = 70;
  Form1->setColor(clAqua);
  // Placeholder captions: the checks below pass only if the click writes these three again.
  Form1->SpeedButton1->setCaption("-");
  Form1->SpeedButton2->setCaption("-");
  Form1->Button2->setCaption("-");

  ClickDrive('D');
  EXPECT_EQ(Form1->Label7->Caption(), "100 Mb/  400Mb Total");
  EXPECT_EQ(Form1->Label3->Caption(), "Drive D");
  EXPECT_EQ(Form1->Gauge4->Progress(), 25);
  EXPECT_NE(Form1->Label4->Caption(), speedBefore);
  EXPECT_EQ(Form1->Label4->Caption(), CpuSpeedText() + " " + CpuTypeText());
  EXPECT_EQ(Form1->Label5->Caption(), "32768Mb Free Memory");
  EXPECT_EQ(Form1->Gauge1->Progress(), 40);  // system: the lower of the two
  EXPECT_EQ(Form1->Gauge2->Progress(), 40);
  EXPECT_EQ(Form1->Gauge3->Progress(), 70);
  EXPECT_EQ(Form1->SpeedButton1->Caption(), MonthNames(Form1->Calendar1->Month() + LanguageOffset));
  EXPECT_EQ(Form1->SpeedButton2->Caption(), std::to_string(Form1->Calendar1->Year()));
  EXPECT_EQ(Form1->Button2->Caption(), ClockText());
  EXPECT_EQ(Form1->MhDice1->FillColor(), clAqua);
  EXPECT_EQ(Form1->MhDice2->FillColor(), clAqua);
}

TEST_F(StatusPanelTest, PieRoundsHalvesToEven) {
  struct Case {
    uint64_t free, total;
    int progress;
  };
  // 1/8 is 12.5 and goes down to 12, 27/200 is 13.5 and goes up to 14. Rounding halves up would
  // give 13 for the first, and cutting off would give 13 for the second.
  for (const Case& c : {Case{1, 8, 12}, Case{27, 200, 14}, Case{1, 3, 33}, Case{2, 3, 67},
                        Case{0, 5, 0}, Case{5, 5, 100}}) {
    drives['D'].space = dos::DiskSpace{c.free, c.total, 0};
    ClickDrive('D');
    EXPECT_EQ(Form1->Gauge4->Progress(), c.progress) << c.free << "/" << c.total;
    // Moves the selection away so that the next round's click on D is a change again.
    ClickDrive('C');
  }
}

TEST_F(StatusPanelTest, OneSpaceRequestPerClick) {
  // However long the drive takes to answer, a click waits for it once.
  dos.ClearLog();
  ClickDrive('D');
  EXPECT_EQ(dos.ExtendedDriveSpaceCalls().size(), 1u);
  dos.ClearLog();
  ClickButton("RadioButton1");
  EXPECT_EQ(dos.ExtendedDriveSpaceCalls().size(), 1u);
  dos.ClearLog();
  ClickDrive('A');  // unreadable
  EXPECT_EQ(dos.ExtendedDriveSpaceCalls().size(), 1u);
}

TEST_F(StatusPanelTest, UnitButtonsReshowTheSpaceAndSetTheStake) {
  ClickDrive('D');
  ClickButton("RadioButton2");
  // The label changes unit at once, 100 * 1024 = 102400, although SpaceUnits still holds the old
  // value.
  EXPECT_EQ(Form1->Label7->Caption(), "102400 Kb/  409600Kb Total");
  EXPECT_EQ(Form1->Label3->Caption(), "Drive D");
  EXPECT_EQ(Bet, 50);
  EXPECT_EQ(SpaceUnits, 2);  // follows at the next drive-list click

  ClickDrive('C');
  EXPECT_EQ(SpaceUnits, 1);
  EXPECT_EQ(Form1->Label7->Caption(), "819200 Kb/  1638400Kb Total");

  ClickButton("RadioButton1");
  EXPECT_EQ(Form1->Label7->Caption(), "838860800 Bytes/  1677721600 Total");
  EXPECT_EQ(Bet, 25);
  ClickButton("RadioButton3");
  EXPECT_EQ(Form1->Label7->Caption(), "800 Mb/  1600Mb Total");
  EXPECT_EQ(Bet, 100);
  // Still 1 from the click on C: two unit buttons were pressed since, but no drive was selected.
  EXPECT_EQ(SpaceUnits, 1);
}

TEST_F(StatusPanelTest, DetailShowsTheGeometryInAnInformationBox) {
  QString title, text, buttons;
  bool informationIcon = false;
  // The answer is set up before the click, since the click does not return until the modal box is
  // closed.
  AnswerNextModal([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    informationIcon = box->icon() == QMessageBox::Information;
    for (QAbstractButton* button : box->buttons()) buttons += button->text() + ";";
    AcceptMessageBox(dialog);
  });
  ClickButton("BitBtn1");
  EXPECT_EQ(title, "Information");
  EXPECT_EQ(text, "Cyls=1024 Heads=16 sec/trk=63 total sectors=1032192 Serial No is 305441741");
  EXPECT_TRUE(informationIcon);
  // The loop adds the semicolon after each button's text, so this also proves that OK is the only
  // button. The ampersand is Qt's shortcut mark.
  EXPECT_EQ(buttons, "&OK;");
}

TEST_F(StatusPanelTest, DetailOfADriveThatDoesNotExist) {
  ClickDrive('Q');
  // A starting text the box never shows, so a box that did not open is told apart from one holding
  // a single space.
  QString text = "unanswered";
  AnswerNextModal([&](QWidget* dialog) {
    text = MessageBoxText(dialog);
    AcceptMessageBox(dialog);
  });
  ClickButton("BitBtn1");
  EXPECT_EQ(text, " ");
}

}  // namespace
