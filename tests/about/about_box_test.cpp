// The About box opened from the main window's "Ab" button on a scripted
// machine: the product data, the machine summary, and how the box closes.
#include "about/about_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "about/about_box_dlg.h"
#include "support/main_window_fixture.h"
#include "support/modal_answer.h"
#include "support/stray_modal_guard.h"
#include "timeset/window_input.h"

namespace {

// The value texts of one showing of the box.
struct Summary {
  // ShowAndRead fills these by position, so the order must match its initialiser list; all are
  // strings, so a swap would still compile.
  std::string caption, productName, version, user, winVersion, dosVersion, coprocessor, cpu,
      freeMemory, freeResources, freeDisk;
};

// Tests script the machine through system and SetDriveC, then open the box, since its captions are
// filled at each showing.
class AboutBoxTest : public MainWindowTest {
 protected:
  void SetUp() override {
    SetDriveC(dos::DiskSpace{500000000, 1000000000, 4096});
    StartUp();
  }

  // Key 3 is drive C. An empty space keeps the drive listed without figures, unlike RemoveDriveC,
  // which leaves no drives at all.
  void SetDriveC(std::optional<dos::DiskSpace> space) {
    std::map<uint8_t, std::optional<dos::DiskSpace>> drives;
    drives[3] = space;
    dos.SimulateDriveSpace(drives);
  }

  void RemoveDriveC() { dos.SimulateDriveSpace({}); }

  // Clicks "Ab"; `act` runs on the open box and is expected to close it.
  // Answers whether the box closed.
  bool OpenAboutBox(const std::function<void(TAboutBox&)>& act) {
    // Stays false when no box opens or an ASSERT ends the handler early, because ASSERT returns
    // only from the lambda.
    bool closed = false;
    // The handler is set before the click that opens the box, and it borrows act and closed by
    // reference, so it has to run before this method returns.
    AnswerNextModal([&](QWidget* modal) {
      ASSERT_TRUE(AboutBox);
      ASSERT_EQ(modal, AboutBox->Widget());
      act(*AboutBox);
      closed = !AboutBox->Widget()->isVisible();
      // Closes a box that act left open, so that a failed test does not leave it waiting; closed
      // still reports the failure.
      if (!closed) AboutBox->Close();
    });
    Form1->Button4->Click();
    return closed;
  }

  Summary ShowAndRead() {
    Summary s;
    EXPECT_TRUE(OpenAboutBox([&](TAboutBox& box) {
      s = {box.Caption(),
           box.ProductName->Caption(),
           box.Version->Caption(),
           box.UserName->Caption(),
           box.WinVersion->Caption(),
           box.DosVersion->Caption(),
           box.Coprocessor->Caption(),
           box.CPU->Caption(),
           box.FreeMemory->Caption(),
           box.FreeResources->Caption(),
           box.FreeDisk->Caption()};
      box.Button1->Click();
    }));
    return s;
  }

  StrayModalGuard strayModals;
};

TEST_F(AboutBoxTest, ShowsTheProductDataAndTheMachine) {
  system.availableMemoryBytes = 16777216;
  system.freeHandlePercent = 71;
  system.freeTaskPercent = 93;
  system.userName = "Ada Lovelace";
  system.kernel = {6, 22};

  const Summary s = ShowAndRead();
  EXPECT_EQ(s.caption, "About Kalimo");
  EXPECT_EQ(s.productName, "Kalimo");
  EXPECT_EQ(s.version, "1.4");
  EXPECT_EQ(s.user, "Ada Lovelace");
  EXPECT_EQ(s.winVersion, "3.10");
  EXPECT_EQ(s.dosVersion, "6.22");
  EXPECT_EQ(s.coprocessor, "Present");
  EXPECT_EQ(s.cpu, "486");
  EXPECT_EQ(s.freeMemory, "16777 KB");
  EXPECT_EQ(s.freeResources, "71%");  // the lower of the two shares
  EXPECT_EQ(s.freeDisk, "500 MB");
}

TEST_F(AboutBoxTest, TheCopyrightAndCommentAreOneLineEach) {
  OpenAboutBox([](TAboutBox& box) {
    EXPECT_FALSE(box.Copyright->Caption().empty());
    EXPECT_FALSE(box.Comments->Caption().empty());
    EXPECT_EQ(box.Copyright->Caption().find('\n'), std::string::npos);
    EXPECT_EQ(box.Comments->Caption().find('\n'), std::string::npos);
    box.Button1->Click();
  });
}

// 6.1 must not become 6.01, and 6.20 must keep its final zero.
TEST_F(AboutBoxTest, VersionsWithoutLeadingZeros) {
  for (const auto& [kernel, shown] : std::map<std::pair<unsigned, unsigned>, std::string>{
           {{5, 0}, "5.0"}, {{6, 1}, "6.1"}, {{6, 20}, "6.20"}}) {
    system.kernel = {kernel.first, kernel.second};
    EXPECT_EQ(ShowAndRead().dosVersion, shown);
  }
}

TEST_F(AboutBoxTest, ProcessorAndCoprocessor) {
  // Machines newer than a 486 are shown as 486, so i686 and x86_64 share one answer.
  const std::map<std::string, std::string> cases = {
      {"i286", "286"}, {"i386", "386"}, {"i486", "486"}, {"i686", "486"}, {"x86_64", "486"}};
  for (const auto& [machine, shown] : cases) {
    system.machine = machine;
    EXPECT_EQ(ShowAndRead().cpu, shown);
  }
  system.floatingPointUnit = false;
  EXPECT_EQ(ShowAndRead().coprocessor, "Not Present");
}

TEST_F(AboutBoxTest, MemoryInDecimalKilobytesRoundedDown) {
  const std::map<uint64_t, std::string> cases = {
      {16777216, "16777 KB"}, {999, "0 KB"}, {34359738368ull, "34359738 KB"}};
  // The largest case, 2 to the power 35, does not fit in 32 bits; 34359738368 / 1000 drops the
  // .368.
  for (const auto& [bytes, shown] : cases) {
    system.availableMemoryBytes = bytes;
    EXPECT_EQ(ShowAndRead().freeMemory, shown);
  }
}

TEST_F(AboutBoxTest, DiskSpaceOfDriveCInDecimalMegabytes) {
  const std::map<uint64_t, std::string> cases = {{1999999, "1 MB"},
                                                 {2147000000, "2147 MB"},
                                                 // Beyond what 16-bit DOS figures can hold.
                                                 {5000000000000ull, "5000000 MB"}};
  for (const auto& [bytes, shown] : cases) {
    SetDriveC(dos::DiskSpace{bytes, 6000000000000ull, 4096});
    EXPECT_EQ(ShowAndRead().freeDisk, shown);
  }
}

// A drive listed without figures and a drive not listed at all must read the same.
TEST_F(AboutBoxTest, DriveCMissingOrUnreadableShowsZero) {
  SetDriveC(std::nullopt);
  EXPECT_EQ(ShowAndRead().freeDisk, "0 MB");
  RemoveDriveC();
  EXPECT_EQ(ShowAndRead().freeDisk, "0 MB");
}

TEST_F(AboutBoxTest, UserNameKeepsAtMost29Characters) {
  const std::string name29 = "Maria Dolores Fernandez Ortiz";
  ASSERT_EQ(name29.size(), 29u);
  // An accented letter first plus 28 of the 30 x's makes 29 characters in 30 bytes.
  const std::map<std::string, std::string> cases = {
      {name29, name29},
      {name29 + "ez", name29},
      // Characters, not bytes: 29 accented letters are 58 bytes.
      {std::string(29, 'x') + "\xC3\xA9", std::string(29, 'x')},
      {"\xC3\xA9" + std::string(30, 'x'), "\xC3\xA9" + std::string(28, 'x')},
      {"", ""}};
  for (const auto& [name, shown] : cases) {
    system.userName = name;
    EXPECT_EQ(ShowAndRead().user, shown) << name;
  }
}

TEST_F(AboutBoxTest, ABoxIsBuiltAtEachShowingAndFilledAnew) {
  system.availableMemoryBytes = 2000000;
  // QPointer turns null when the widget is destroyed, which a plain pointer could not show.
  QPointer<QWidget> first;
  OpenAboutBox([&](TAboutBox& box) {
    first = box.Widget();
    box.FreeMemory->setCaption("changed");
    box.Button1->Click();
  });
  // The closed box must still exist here; only building the next one may remove it.
  ASSERT_TRUE(first);

  system.availableMemoryBytes = 3000000;
  OpenAboutBox([&](TAboutBox& box) {
    // If the first box is already gone, first is null and this holds trivially; the caption check
    // below is what shows the new box was filled afresh.
    EXPECT_NE(box.Widget(), first.data());
    EXPECT_EQ(box.FreeMemory->Caption(), "3000 KB");
    box.Button1->Click();
  });
  // The box shown before is not kept once a new one is built.
  EXPECT_FALSE(first);
}

TEST_F(AboutBoxTest, ShowAboutBoxAnswersFalseForTheOkButton) {
  TAboutBoxDlg dialog(Form1);
  dialog.setProductName("Gadget");
  // AboutBox is looked up inside the handler, because the box meant is the one ShowAboutBox opens.
  AnswerNextModal([](QWidget*) { AboutBox->Button1->Click(); });
  EXPECT_FALSE(dialog.ShowAboutBox());
  EXPECT_EQ(AboutBox->Caption(), "About Gadget");
  EXPECT_EQ(AboutBox->Owner(), Application);
}

// The Esc check runs first, while the box is open; Return then has to close it for OpenAboutBox to
// answer true.
TEST_F(AboutBoxTest, EnterClosesTheBoxAndEscDoesNot) {
  EXPECT_TRUE(OpenAboutBox([](TAboutBox& box) {
    window_input::PressKey(box.Button1->Widget(), Qt::Key_Escape);
    EXPECT_TRUE(box.Widget()->isVisible());
    window_input::PressKey(box.Button1->Widget(), Qt::Key_Return);
  }));
}

// The bankroll text is taken before the box opens and compared after it closes, so its value
// itself does not matter.
TEST_F(AboutBoxTest, TheMainWindowKeepsItsStateAcrossTheBox) {
  const std::string bankroll = Form1->Label9->Caption();
  ShowAndRead();
  EXPECT_EQ(Form1->ListBox1->Items()->Count(), 26);
  EXPECT_EQ(Form1->Label9->Caption(), bankroll);
}

// Needs no main window, so it is a plain TEST; 300 characters are cut to the 255 a short string
// holds.
TEST(AboutBoxDlgTest, ProductTextsAreShortStrings) {
  TAboutBoxDlg dialog(nullptr);
  dialog.setComments(std::string(300, 'c'));
  EXPECT_EQ(dialog.Comments().size(), 255u);
}

}  // namespace
