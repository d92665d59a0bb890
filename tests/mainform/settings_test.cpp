// The settings file: written at every close, read at the next start, and a
// missing, unusable or damaged file leaves a usable window.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "mainform/month_names.h"
#include "mainform/window_placement.h"
#include "platform/vcl/rect.h"
#include "platform/vcl/screen.h"
#include "support/file_text.h"
#include "support/main_window_fixture.h"
#include "support/modal_answer.h"
#include "support/stray_modal_guard.h"
#include "timeset/timeset.h"

// Failure messages show a rectangle as left,top width x height.
inline void PrintTo(const TRect& r, std::ostream* out) {
  *out << r.Left << "," << r.Top << " " << r.Width() << "x" << r.Height();
}

namespace {

namespace fs = std::filesystem;

class SettingsTest : public MainWindowTest {
 protected:
  fs::path IniPath() const { return configHome.windowsDirectory() / "Kalimo.ini"; }

  void WriteIni(const std::string& text) const { testing_support::WriteFileText(IniPath(), text); }

  std::string IniText() const { return testing_support::ReadFileText(IniPath()); }

  // Closes the main window as the user does; true when it went.
  bool CloseMainWindow() {
    Form1->Close();
    QApplication::processEvents();
    return !Form1->Widget()->isVisible();
  }

  // Ends the run and starts the program again on the same settings folder.
  void Restart() {
    ASSERT_TRUE(CloseMainWindow());
    application.reset();
    Form1 = nullptr;
    TimeDialog = nullptr;
    ResetModuleState();
    StartUp();
  }

  static void ExpectMaximised() {
    EXPECT_EQ(Form1->WindowState(), TWindowState::wsMaximized);
    EXPECT_TRUE(Form1->Widget()->isMaximized());
    EXPECT_TRUE(FillsDesktop(Bounds(Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height()),
                             Screen->DesktopRect()));
  }

  // The window, calendar and pie as the design has them after activation.
  void ExpectDesignedLook() {
    EXPECT_EQ(Form1->Color(), clSilver);
    EXPECT_EQ(Form1->Calendar1->Color(), clWindow);
    EXPECT_EQ(Form1->Calendar1->Width(), 249);
    EXPECT_EQ(Form1->Calendar1->Height(), 161);
    EXPECT_EQ(Form1->Calendar1->Font()->Name(), "Arial");
    EXPECT_TRUE(Form1->Calendar1->ParentFont());
    EXPECT_EQ(Form1->Gauge4->BackColor(), clYellow);
    EXPECT_EQ(LanguageOffset, 0);
    EXPECT_EQ(Form1->SpeedButton1->Caption(), MonthNames(Form1->Calendar1->Month()));
  }

  StrayModalGuard strayModals;
};

TEST_F(SettingsTest, FirstCloseWritesEveryKeyInOrderWithTheDesignedValues) {
  StartUp();
  ASSERT_FALSE(fs::exists(IniPath()));
  const std::string left = std::to_string(Form1->Left());
  const std::string top = std::to_string(Form1->Top());
  const std::string width = std::to_string(Form1->Width());
  const std::string height = std::to_string(Form1->Height());
  ASSERT_TRUE(CloseMainWindow());
  EXPECT_EQ(IniText(),
            "[Color]\nCal=-6\nBack=12632256\n\n"
            "[Cal]\nHeight=161\nWidth=249\nLang=0\n\n"
            "[Form]\nHeight=" +
                height + "\nWidth=" + width + "\nLeft=" + left + "\nTop=" + top +
                "\nCHeight=" + height + "\nCWidth=" + width +
                "\n\n"
                "[Font]\nName=Arial\nSize=10\nColor=-9\n\n"
                // The area around the pie shows the window's colour.
                "[Pie]\nBackColor=65535\nColor=12632256\n");
}

TEST_F(SettingsTest, WhatTheCloseWroteTheNextStartShows) {
  StartUp();
  Form1->Calendar1->setColor(clAqua);
  Form1->setColor(clTeal);
  Form1->SetBounds(40, 30, 700, 520);
  Form1->BitBtn4->Click();  // calendar 253 wide
  Form1->BitBtn6->Click();  // and 165 high
  Form1->Calendar1->setLeft(60);
  Form1->Calendar1->Font()->Assign(
      TFont("Liberation Serif", -19, clMaroon, Bold()));  // 14 points, bold
  Form1->Gauge4->setBackColor(clLime);
  Form1->Gauge4->setColor(clNavy);
  Form1->Gauge4->setForeColor(clBlue);
  Form1->BitBtn7->Click();  // weeks from Monday
  Form1->SpinButton2->UpClick();
  Form1->SpinButton2->UpClick();  // German

  Restart();

  EXPECT_EQ(Form1->Calendar1->Color(), clAqua);
  EXPECT_EQ(Form1->Color(), clTeal);
  EXPECT_EQ(Form1->WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(Form1->Left(), 40);
  EXPECT_EQ(Form1->Top(), 30);
  EXPECT_EQ(Form1->Width(), 700);
  EXPECT_EQ(Form1->Height(), 520);
  EXPECT_EQ(Form1->Calendar1->Width(), 253);
  EXPECT_EQ(Form1->Calendar1->Height(), 165);
  EXPECT_EQ(Form1->Calendar1->Left(), 16);
  EXPECT_EQ(Form1->Calendar1->Top(), 96);
  EXPECT_EQ(Form1->Calendar1->Font()->Name(), "Liberation Serif");
  EXPECT_EQ(Form1->Calendar1->Font()->Size(), 14);
  EXPECT_EQ(Form1->Calendar1->Font()->Color(), clMaroon);
  EXPECT_EQ(Form1->Gauge4->BackColor(), clLime);
  EXPECT_EQ(Form1->Gauge4->Color(), clNavy);
  EXPECT_EQ(LanguageOffset, 24);
  EXPECT_EQ(Form1->SpeedButton1->Caption(), MonthNames(Form1->Calendar1->Month() + 24));
  // The calendar keeps the stored font when the window's font changes.
  Form1->Font()->setName("Liberation Mono");
  EXPECT_EQ(Form1->Calendar1->Font()->Name(), "Liberation Serif");
  // What the file does not carry is back to its design.
  EXPECT_FALSE(Form1->Calendar1->Font()->Style().Contains(TFontStyle::fsBold));
  EXPECT_EQ(Form1->Calendar1->StartOfWeek(), 0);
  EXPECT_EQ(Form1->Gauge4->ForeColor(), clRed);
  // The language buttons go on from the stored language.
  Form1->SpinButton2->UpClick();
  EXPECT_EQ(LanguageOffset, 36);
}

TEST_F(SettingsTest, AWindowClosedMaximisedOpensMaximised) {
  StartUp();
  Restart();
  ExpectMaximised();
  Restart();
  ExpectMaximised();
}

TEST_F(SettingsTest, AFileWithoutAUsableCalendarWidthIsNotApplied) {
  const std::string rest =
      "[Color]\nCal=255\nBack=65280\n[Cal]\nHeight=300\nLang=24\n"
      "[Form]\nHeight=400\nWidth=500\nLeft=5\nTop=5\nCHeight=400\nCWidth=500\n"
      "[Font]\nName=Liberation Mono\nSize=20\nColor=255\n[Pie]\nBackColor=0\nColor=0\n";
  const struct {
    const char* name;
    std::string file;
  } rows[] = {
      {"no file", ""},
      {"no width key", rest},
      {"width 0", rest + "[Cal]\nWidth=0\n"},
      {"width below 0", rest + "[Cal]\nWidth=-10\n"},
      {"width not a number", rest + "[Cal]\nWidth=wide\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(IniPath());
    if (!row.file.empty()) WriteIni(row.file);
    StartUp();
    ExpectDesignedLook();
    ExpectMaximised();
    ASSERT_TRUE(CloseMainWindow());
    application.reset();
    ResetModuleState();
  }
}

TEST_F(SettingsTest, MissingAndHandWrittenKeysAreReadAsTheFileSays) {
  WriteIni("[Cal]\nWidth=0x12C\nHeight=0x100\n[Color]\nBack=0X0000FF\n");
  StartUp();
  EXPECT_EQ(Form1->Calendar1->Width(), 300);
  EXPECT_EQ(Form1->Calendar1->Height(), 256);
  EXPECT_EQ(Form1->Color(), clRed);
  // A missing colour reads as -1, the system scroll-bar colour.
  EXPECT_EQ(Form1->Calendar1->Color(), clScrollBar);
  EXPECT_EQ(Form1->Gauge4->BackColor(), clScrollBar);
  EXPECT_EQ(Form1->Calendar1->Font()->Color(), clScrollBar);
  // A missing face name is "Error", which the system replaces by a face of
  // its own; the next close writes it back.
  EXPECT_EQ(Form1->Calendar1->Font()->Name(), "Error");
  EXPECT_FALSE(Form1->Calendar1->ParentFont());
  ASSERT_TRUE(CloseMainWindow());
  EXPECT_NE(IniText().find("[Font]\nName=Error\n"), std::string::npos) << IniText();
}

TEST_F(SettingsTest, AFaceNameThatCouldNotBeWrittenBackCountsAsMissing) {
  WriteIni("[Cal]\nWidth=280\n[Font]\nName=Liberation\rSans\n");
  StartUp();
  EXPECT_EQ(Form1->Calendar1->Font()->Name(), "Error");
  ASSERT_TRUE(CloseMainWindow());
  EXPECT_NE(IniText().find("[Font]\nName=Error\n"), std::string::npos) << IniText();
}

TEST_F(SettingsTest, ValuesThatWouldSpoilTheWindowAreNotTaken) {
  // Missing window sizes (-1), a calendar height of 0, a language that has
  // no month names and a font size the dialog never gives.
  WriteIni("[Cal]\nWidth=280\nHeight=0\nLang=7\n[Font]\nName=Liberation Sans\nSize=-3\n");
  StartUp();
  EXPECT_EQ(Form1->Calendar1->Width(), 280);
  EXPECT_EQ(Form1->Calendar1->Height(), 161);
  EXPECT_EQ(Form1->Calendar1->Font()->Size(), 10);
  EXPECT_EQ(LanguageOffset, 0);
  EXPECT_EQ(Form1->SpeedButton1->Caption(), MonthNames(Form1->Calendar1->Month()));
  // Left and Top of -1 with the sizes kept: the maximised window stays.
  ExpectMaximised();
}

TEST_F(SettingsTest, WindowBoundsOffTheDesktopGiveWayToTheMaximisedWindow) {
  const struct {
    const char* name;
    const char* form;
  } rows[] = {
      {"far right", "Left=30000\nTop=0\nWidth=600\nHeight=400\n"},
      {"far above", "Left=0\nTop=-20000\nWidth=600\nHeight=400\n"},
      {"left of it", "Left=-590\nTop=0\nWidth=600\nHeight=400\n"},
      {"not numbers", "Left=x\nTop=y\nWidth=z\nHeight=w\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteIni(std::string("[Cal]\nWidth=249\n[Form]\n") + row.form);
    StartUp();
    ExpectMaximised();
    application.reset();
    ResetModuleState();
  }
}

TEST_F(SettingsTest, AWindowLargerThanTheDesktopIsCutToIt) {
  const TRect desktop = Screen->DesktopRect();
  WriteIni(
      "[Cal]\nWidth=249\n[Form]\nLeft=100\nTop=50\nWidth=" + std::to_string(desktop.Width() * 4) +
      "\nHeight=" + std::to_string(desktop.Height() * 4) + "\n");
  StartUp();
  EXPECT_EQ(Form1->WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(Form1->Left(), 100);
  EXPECT_EQ(Form1->Top(), 50);
  EXPECT_EQ(Form1->Width(), desktop.Width());
  EXPECT_EQ(Form1->Height(), desktop.Height());
}

TEST_F(SettingsTest, PositionsAndSizesUseTheLow16Bits) {
  // 65636 is 100 in 16 bits, 65836 is 300, and 65535 is -1.
  WriteIni(
      "[Cal]\nWidth=65836\nHeight=65636\n"
      "[Form]\nLeft=65636\nTop=65556\nHeight=65936\nWidth=66036\nCHeight=65935\nCWidth=66035\n"
      "[Font]\nSize=65548\n");
  StartUp();
  EXPECT_EQ(Form1->Calendar1->Width(), 300);
  EXPECT_EQ(Form1->Calendar1->Height(), 100);
  EXPECT_EQ(Form1->Left(), 100);
  EXPECT_EQ(Form1->Top(), 20);
  EXPECT_EQ(Form1->Height(), 399);
  EXPECT_EQ(Form1->Width(), 499);
  EXPECT_EQ(Form1->Calendar1->Font()->Size(), 12);
}

TEST_F(SettingsTest, GarbageInTheFileLeavesAWorkingWindow) {
  std::string garbage = "[Cal\n=\n\x01\x02\xff\xfe[]]\nWidth==12\n";
  for (int i = 0; i < 256; ++i) garbage += static_cast<char>((i * 37) % 256);
  garbage += "\n[Cal]\nWidth=260\n[Form]\nLeft=\nTop=\x01\nHeight=9999999999\n";
  WriteIni(garbage);
  StartUp();
  EXPECT_EQ(Form1->Calendar1->Width(), 260);
  ExpectMaximised();
  // The gadgets still answer.
  Form1->SpinButton2->UpClick();
  EXPECT_EQ(Form1->SpeedButton1->Caption(), MonthNames(Form1->Calendar1->Month() + 12));
  ASSERT_TRUE(CloseMainWindow());
  EXPECT_NE(IniText().find("Width=260"), std::string::npos);
}

TEST_F(SettingsTest, ARefusedWriteIsToldAndKeepsTheWindowOpenUntilASaveSucceeds) {
  StartUp();
  // A file where the settings folder should be: nothing can be written.
  std::ofstream(configHome.windowsDirectory()) << "not a folder";
  for (int attempt = 0; attempt < 2; ++attempt) {
    QString shown;
    AnswerNextModal([&](QWidget* dialog) {
      shown = MessageBoxText(dialog);
      AcceptMessageBox(dialog);
    });
    EXPECT_FALSE(CloseMainWindow());
    EXPECT_EQ(shown, "Unable to write to Kalimo.ini");
    EXPECT_TRUE(Form1->Widget()->isVisible());
  }
  // The window still works, and a close that can write goes ahead.
  Form1->BitBtn4->Click();
  EXPECT_EQ(Form1->Calendar1->Width(), 253);
  fs::remove(configHome.windowsDirectory());
  EXPECT_TRUE(CloseMainWindow());
  EXPECT_NE(IniText().find("[Cal]\nHeight=161\nWidth=253\n"), std::string::npos) << IniText();
}

TEST_F(SettingsTest, AnEnlargedCalendarIsStoredAndComesBackInTheNormalView) {
  StartUp();
  Form1->SpeedButton4->Click();
  Restart();
  EXPECT_EQ(Form1->Calendar1->Width(), 570);
  EXPECT_EQ(Form1->Calendar1->Height(), 350);
  EXPECT_EQ(Form1->Calendar1->Left(), 16);
  EXPECT_EQ(Form1->Calendar1->Top(), 96);
  EXPECT_TRUE(Form1->SpeedButton4->Visible());
  EXPECT_FALSE(Form1->SpeedButton5->Visible());
  EXPECT_TRUE(Form1->Button1->Visible());
}

TEST(WindowPlacementTest, AWindowMustBeLargeEnoughAndReachOntoTheDesktop) {
  const TRect desktop = Bounds(0, 0, 1280, 1024);
  const struct {
    TRect window;
    bool usable;
    bool fills;
  } rows[] = {
      {Bounds(332, 177, 606, 458), true, false},    {Bounds(0, 0, 1280, 1024), true, true},
      {Bounds(4, 30, 1272, 990), true, true},        // a maximised client area
      {Bounds(0, 0, 1280, 950), true, false},        // 74 rows short of the bottom
      {Bounds(-100, -100, 2000, 2000), true, true},  // larger than the desktop
      {Bounds(1248, 992, 600, 400), true, false},    // a 32 x 32 corner on it
      {Bounds(1249, 100, 600, 400), false, false},   // 31 pixels on it
      {Bounds(100, -368, 600, 400), true, false},    // its bottom 32 rows
      {Bounds(100, -369, 600, 400), false, false},  {Bounds(30000, 0, 600, 400), false, false},
      {Bounds(100, 100, 31, 400), false, false},  // too narrow to take hold of
      {Bounds(100, 100, 600, 0), false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.window));
    EXPECT_EQ(UsableWindowBounds(row.window, desktop), row.usable);
    EXPECT_EQ(FillsDesktop(row.window, desktop), row.fills);
  }
}

}  // namespace
