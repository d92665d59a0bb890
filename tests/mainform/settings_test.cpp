// The settings file: written at every close, read at the next start, and a
// missing, unusable or damaged file leaves a usable window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QWindow>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "app/start_up.h"
#include "mainform/month_names.h"
#include "mainform/window_placement.h"
#include "platform/testing/failing_file_writes.h"
#include "platform/vcl/rect.h"
#include "platform/vcl/screen.h"
#include "platform/win/profile_file.h"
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

// As the old system read it: each lone carriage return ends a line, and the
// save keeps them.
TEST_F(SettingsTest, AFileOfCarriageReturnsIsReadAndWrittenInPlace) {
  WriteIni("[Cal]\rWidth=280\r[Font]\rName=Liberation\rSans\r");
  StartUp();
  EXPECT_EQ(Form1->Calendar1->Width(), 280);
  EXPECT_EQ(Form1->Calendar1->Font()->Name(), "Liberation");
  ASSERT_TRUE(CloseMainWindow());
  const std::string text = IniText();
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  EXPECT_EQ(text.find("[Cal]"), text.rfind("[Cal]")) << text;
  EXPECT_NE(text.find("[Cal]\rWidth=280\rHeight=161\rLang=0\r"), std::string::npos) << text;
  EXPECT_NE(text.find("[Font]\rName=Liberation\rSize=10\rColor=-1\rSans\r"), std::string::npos)
      << testing::PrintToString(text);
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

TEST_F(SettingsTest, NumbersOutsideThe16BitRangeAreNotTaken) {
  // 65636 would be 100 in 16 bits, -0x7fffffff would be 1: both are
  // damage, not values the program wrote, so each keeps what it had.
  WriteIni(
      "[Cal]\nWidth=300\nHeight=65636\n"
      "[Form]\nLeft=65636\nTop=20\nHeight=400\nWidth=500\nCHeight=-65536\nCWidth=32768\n"
      "[Font]\nSize=-0x7fffffff\n");
  StartUp();
  EXPECT_EQ(Form1->Calendar1->Width(), 300);
  EXPECT_EQ(Form1->Calendar1->Height(), 161);
  EXPECT_EQ(Form1->Calendar1->Font()->Size(), 10);
  // Left stays the designed one; the valid sizes are taken.
  EXPECT_EQ(Form1->WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(Bounds(Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height()),
            Bounds(332, 20, 500, 400));
}

TEST_F(SettingsTest, BoundsWhoseTitleBarWouldBeOffTheDesktopAfterTheCutAreNotTaken) {
  // 32767 wide at -32000 reaches 767 pixels onto the desktop, but once cut
  // to the desktop's width the window would lie wholly left of it.
  WriteIni(
      "[Cal]\nWidth=249\n"
      "[Form]\nLeft=-32000\nTop=-32000\nWidth=32767\nHeight=32767\nCWidth=32767\n"
      "CHeight=32767\n");
  StartUp();
  ExpectMaximised();
  // Restored, the window shows its designed bounds, and a close writes
  // those, not the damaged ones.
  Form1->setWindowState(TWindowState::wsNormal);
  ASSERT_TRUE(CloseMainWindow());
  EXPECT_NE(IniText().find("[Form]\nLeft=332\nTop=177\nWidth=606\nHeight=458\n"), std::string::npos)
      << IniText();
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

// Everything in the settings folder, name by name, with each file's bytes.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    contents[entry.path().filename().string()] =
        entry.is_regular_file() ? testing_support::ReadFileText(entry.path()) : "<folder>";
  return contents;
}

TEST_F(SettingsTest, ARefusedSaveOffersToCloseWithoutSavingAndLeavesTheDiskAlone) {
  const std::string old = "; mine\r\n[Cal]\r\nWidth=300\r\n[Other]\r\nKey=1\r\n";
  const struct {
    const char* name;
    int openError;
    int writeError;
    bool folderInPlace;
  } rows[] = {
      {"read-only folder", EROFS, 0, false},
      {"full file system", 0, ENOSPC, false},
      {"a folder in place of the file", 0, 0, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(configHome.windowsDirectory());
    if (row.folderInPlace)
      fs::create_directories(IniPath() / "inside");
    else
      WriteIni(old);
    const auto before = FolderContents(configHome.windowsDirectory());
    StartUp();
    FailingFileWrites refusing;
    refusing.openError = row.openError;
    refusing.writeError = row.writeError;
    host::ScopedFileWriteCalls useRefusing(refusing);

    // Once kept open, as before...
    QString shown;
    QStringList offered;
    AnswerNextModal([&](QWidget* dialog) {
      shown = MessageBoxText(dialog);
      offered = MessageBoxButtons(dialog);
      AcceptMessageBox(dialog);
    });
    EXPECT_FALSE(CloseMainWindow());
    EXPECT_EQ(shown, "Unable to write to Kalimo.ini");
    EXPECT_EQ(offered, (QStringList{"OK", "Close without saving"}));
    // ... then closed without saving.
    AnswerNextModal([](QWidget* dialog) { ClickMessageBoxButton(dialog, "Close without saving"); });
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_EQ(FolderContents(configHome.windowsDirectory()), before);
    application.reset();
    ResetModuleState();
  }
}

TEST_F(SettingsTest, ASaveIsOneWriteOfTheWholeFile) {
  WriteIni("[Cal]\nWidth=260\n; note\n[Mine]\nKey=kept\n");
  StartUp();
  FailingFileWrites counting;
  host::ScopedFileWriteCalls useCounting(counting);
  ASSERT_TRUE(CloseMainWindow());
  EXPECT_EQ(counting.opens, 1);
  EXPECT_NE(IniText().find("[Cal]\nWidth=260\nHeight=161\nLang=0\n; note\n[Mine]\nKey=kept\n"),
            std::string::npos)
      << IniText();
}

// A read-only setup (a file bind-mounted read-only, one of another owner)
// closes without a word while nothing has changed.
TEST_F(SettingsTest, ACloseThatWouldWriteWhatTheFileHoldsWritesNothing) {
  StartUp();
  Restart();
  const std::string saved = IniText();
  struct stat before {};
  ASSERT_EQ(::stat(IniPath().c_str(), &before), 0);
  FailingFileWrites readOnly;
  readOnly.openError = EROFS;
  host::ScopedFileWriteCalls useReadOnly(readOnly);
  EXPECT_TRUE(CloseMainWindow());
  EXPECT_EQ(readOnly.opens, 0);
  struct stat after {};
  ASSERT_EQ(::stat(IniPath().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(IniText(), saved);
}

TEST_F(SettingsTest, AClosedUnattendedGoesAheadWhenTheSaveIsRefused) {
  fs::create_directories(IniPath());
  StartUp();
  Form1->setUnattendedClose(true);
  EXPECT_TRUE(CloseMainWindow());
  EXPECT_TRUE(fs::is_directory(IniPath()));
}

TEST_F(SettingsTest, SettingsThatCannotBeReadGiveTheDesignedWindowAtOnce) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
  } rows[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to an endless device",
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a file too large for a settings file",
       [](const fs::path& p) {
         testing_support::WriteFileText(p, "[Cal]\nWidth=300\n");
         fs::resize_file(p, win::kMaxProfileFileBytes + 1);  // sparse: no disk taken
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(configHome.windowsDirectory());
    fs::create_directories(configHome.windowsDirectory());
    row.make(IniPath());
    auto what = [&] {
      const fs::file_status status = fs::symlink_status(IniPath());
      return std::pair(status.type(),
                       fs::is_regular_file(status) ? fs::file_size(IniPath()) : std::uintmax_t{0});
    };
    const auto before = what();
    StartUp();
    ExpectDesignedLook();
    // Nor is such a file ever written over.
    AnswerNextModal([](QWidget* dialog) { ClickMessageBoxButton(dialog, "Close without saving"); });
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_EQ(what(), before);
    application.reset();
    ResetModuleState();
  }
}

TEST_F(SettingsTest, RestoringTheMaximisedWindowGivesItsNormalBoundsWhichAreSaved) {
  StartUp();
  ExpectMaximised();
  // As the window manager's restore button does it.
  Form1->Widget()->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(Form1->WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(Bounds(Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height()),
            Bounds(332, 177, 606, 458));
  ASSERT_TRUE(CloseMainWindow());
  EXPECT_NE(IniText().find("[Form]\nHeight=458\nWidth=606\nLeft=332\nTop=177\n"), std::string::npos)
      << IniText();

  // Stored bounds are the normal ones of the next run: maximised and
  // restored again, the window is back there.
  WriteIni("[Cal]\nWidth=249\n[Form]\nLeft=40\nTop=30\nWidth=500\nHeight=400\n");
  application.reset();
  ResetModuleState();
  StartUp();
  Form1->setWindowState(TWindowState::wsMaximized);
  ExpectMaximised();
  Form1->setWindowState(TWindowState::wsNormal);
  EXPECT_EQ(Bounds(Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height()),
            Bounds(40, 30, 500, 400));
}

TEST_F(SettingsTest, AStoredPlacementIsWrittenBackExactlyWheneverTheWindowCloses) {
  const std::string form =
      "[Form]\nHeight=600\nWidth=800\nLeft=100\nTop=50\nCHeight=600\nCWidth=800\n";
  const struct {
    const char* name;
    std::function<void()> beforeClose;
  } rows[] = {
      {"before the window is on the screen",
       [] {
         // What a window system reports first: the client area's place,
         // before it has told the frame's size; the widget takes it too.
         ASSERT_FALSE(Form1->Widget()->windowHandle()->isExposed());
         Form1->Widget()->move(101, 70);
         Form1->HandleWindowMoved(101, 70);
       }},
      {"once it is on the screen", [] { QApplication::processEvents(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteIni("[Cal]\nWidth=249\n" + form);
    application = std::make_unique<TApplication>();
    StartKalimo(*application);
    Form1->Show();
    ASSERT_TRUE(Form1->Activated());
    row.beforeClose();
    ASSERT_TRUE(CloseMainWindow());
    EXPECT_NE(IniText().find(form), std::string::npos) << IniText();
    application.reset();
    ResetModuleState();
  }
}

// A window shown maximised and then put elsewhere is two requests to the
// window manager, which may answer the first after the second.
TEST_F(SettingsTest, TheWindowIsFirstShownWhereTheFileSays) {
  WriteIni("[Cal]\nWidth=249\n[Form]\nHeight=600\nWidth=800\nLeft=100\nTop=50\n");
  struct FirstShow : QObject {
    bool seen = false;
    bool maximised = false;
    QSize size;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && !seen) {
        const auto* widget = static_cast<QWidget*>(watched);
        seen = true;
        maximised = widget->isMaximized();
        size = widget->size();
      }
      return false;
    }
  } firstShow;
  application = std::make_unique<TApplication>();
  StartKalimo(*application);
  Form1->Widget()->installEventFilter(&firstShow);
  Form1->Show();
  ASSERT_TRUE(firstShow.seen);
  EXPECT_FALSE(firstShow.maximised);
  EXPECT_EQ(firstShow.size, QSize(800, 600));
  QApplication::processEvents();
  EXPECT_EQ(Bounds(Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height()),
            Bounds(100, 50, 800, 600));
}

TEST_F(SettingsTest, AClosedWhilePrintingKeepsThePlacementFromBeforePrinting) {
  const struct {
    const char* name;
    bool maximised;
  } rows[] = {{"normal", false}, {"maximised", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StartUp();
    if (!row.maximised) Form1->SetBounds(40, 30, 640, 480);
    const TRect before = Bounds(Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height());
    bool closed = false;
    AnswerNextModal([&](QWidget* print) {
      closed = CloseMainWindow();
      print->close();
    });
    Form1->Button3->Click();
    ASSERT_TRUE(closed);
    const std::string height = std::to_string(before.Height());
    const std::string width = std::to_string(before.Width());
    EXPECT_NE(IniText().find("[Form]\nHeight=" + height + "\nWidth=" + width + "\nLeft=" +
                             std::to_string(before.Left) + "\nTop=" + std::to_string(before.Top) +
                             "\nCHeight=" + height + "\nCWidth=" + width + "\n"),
              std::string::npos)
        << IniText();
    application.reset();
    ResetModuleState();
  }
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

TEST(WindowPlacementTest, TheTitleBarMustStartOnTheDesktopWithEnoughOfItToDrag) {
  const TRect desktop = Bounds(0, 0, 1280, 1024);
  const struct {
    TRect window;
    bool titleBarOn;
    bool fills;
  } rows[] = {
      {Bounds(332, 177, 606, 458), true, false},
      {Bounds(0, 0, 1280, 1024), true, true},
      {Bounds(4, 30, 1272, 990), true, true},         // a maximised client area
      {Bounds(0, 0, 1280, 950), true, false},         // 74 rows short of the bottom
      {Bounds(-100, -100, 2000, 2000), false, true},  // larger than the desktop
      {Bounds(1248, 992, 600, 400), true, false},     // a 32 x 32 corner on it
      {Bounds(1249, 100, 600, 400), false, false},    // 31 pixels of title bar on it
      {Bounds(-568, 100, 600, 400), true, false},     // 32 pixels of title bar on it
      {Bounds(100, -1, 600, 400), false, false},      // the title bar's top edge above it
      {Bounds(100, 993, 600, 400), false, false},     // 31 rows on it
      {Bounds(30000, 0, 600, 400), false, false},
      {Bounds(-32000, -32000, 1280, 1024), false, false},
      {Bounds(100, 100, 31, 400), false, false},  // too narrow to take hold of
      {Bounds(100, 100, 600, 0), false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.window));
    EXPECT_EQ(TitleBarOnDesktop(row.window, desktop), row.titleBarOn);
    EXPECT_EQ(FillsDesktop(row.window, desktop), row.fills);
  }
  EXPECT_EQ(CutToDesktopSize(Bounds(-32000, -32000, 32767, 32767), desktop),
            Bounds(-32000, -32000, 1280, 1024));
  EXPECT_EQ(CutToDesktopSize(Bounds(5, 6, 300, 200), desktop), Bounds(5, 6, 300, 200));
}

}  // namespace
