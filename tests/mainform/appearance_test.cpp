// The calendar's size, first day of the week, colours and font, the enlarged
// view and printing of the window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/rect.h"
#include "support/env_guards.h"
#include "support/file_text.h"
#include "support/main_window_fixture.h"
#include "support/modal_answer.h"
#include "support/stray_modal_guard.h"

// Failure messages show a rectangle as left,top width x height.
inline void PrintTo(const TRect& r, std::ostream* out) {
  *out << r.Left << "," << r.Top << " " << r.Width() << "x" << r.Height();
}

namespace {

namespace fs = std::filesystem;

// Each test works on a freshly started main window, and prints into a PDF file in its own
// temporary folder instead of on a printer.
class AppearanceTest : public MainWindowTest {
 protected:
  // The old setting is saved in the initialiser list and the new one made in the body, because
  // PdfPath reads printFolder, a member declared later that exists only once the body runs.
  AppearanceTest() : previousPrintFile(PrintToFile()) { SetPrintToFile(PdfPath().string()); }
  // The print target is not part of the fixture, so it is put back for the tests that follow.
  ~AppearanceTest() override { SetPrintToFile(previousPrintFile); }
  void SetUp() override { StartUp(); }

  fs::path PdfPath() const { return printFolder.path() / "window.pdf"; }
  const std::string previousPrintFile;

  // Answers the next colour dialog with `color`, or cancels it.
  static void AnswerColor(std::optional<QColor> color) {
    // The answer has to be registered before the click that opens the dialog, since the click does
    // not return until the dialog is closed.
    AnswerNextModal([color](QWidget* dialog) {
      auto* colors = qobject_cast<QColorDialog*>(dialog);
      ASSERT_NE(colors, nullptr);
      if (!color) return colors->reject();
      colors->setCurrentColor(*color);
      colors->accept();
    });
  }

  // Runs `check` on the print dialog while it is open, then confirms or
  // cancels it.
  static void AnswerPrint(bool confirm, std::function<void(QPrintDialog*)> check) {
    // The check runs before the click returns, so callers can let it write into their local
    // variables by reference.
    AnswerNextModal([confirm, check](QWidget* dialog) {
      auto* print = qobject_cast<QPrintDialog*>(dialog);
      ASSERT_NE(print, nullptr);
      check(print);
      if (confirm)
        print->accept();
      else
        print->reject();
    });
  }

  // These stay visible in both the normal and the enlarged view. SpeedButton5 is in neither this
  // list nor the next, because it is shown in the enlarged view only.
  std::vector<TControl*> AlwaysShown() const {
    return {Form1->SpeedButton1, Form1->SpeedButton2, Form1->SpinButton1, Form1->SpinButton2,
            Form1->BitBtn13,     Form1->Button4,      Form1->Panel3,      Form1->Gauge1,
            Form1->Gauge4,       Form1->Label3,       Form1->Label4,      Form1->Label7,
            Form1->Calendar1};
  }

  // The enlarged view hides the dice, gauge, panels and list as well as buttons, while printing
  // leaves some of these visible; hence the separate list below.
  std::vector<TControl*> HiddenWhenEnlarged() const {
    return {Form1->Button1,   Form1->SpeedButton3, Form1->Button2,  Form1->Button3,
            Form1->BitBtn3,   Form1->BitBtn4,      Form1->BitBtn5,  Form1->BitBtn6,
            Form1->BitBtn7,   Form1->BitBtn11,     Form1->BitBtn12, Form1->BitBtn14,
            Form1->PieBtn,    Form1->Label2,       Form1->BitBtn1,  Form1->SpeedButton4,
            Form1->MhDice1,   Form1->MhDice2,      Form1->Mhgauge1, Form1->Panel2,
            Form1->GroupBox1, Form1->ListBox1,     Form1->Panel1};
  }

  // BitBtn13 and both spin buttons are hidden here although the enlarged view keeps them.
  std::vector<TControl*> HiddenWhilePrinting() const {
    return {Form1->Button1,     Form1->SpeedButton3, Form1->Button2,  Form1->Button3,
            Form1->BitBtn3,     Form1->BitBtn4,      Form1->BitBtn5,  Form1->BitBtn6,
            Form1->BitBtn7,     Form1->BitBtn11,     Form1->BitBtn12, Form1->BitBtn13,
            Form1->BitBtn14,    Form1->PieBtn,       Form1->Label2,   Form1->BitBtn1,
            Form1->SpinButton1, Form1->SpinButton2};
  }

  // Returns names instead of a yes or no, so that a comparison with an empty list prints exactly
  // which controls are in the wrong state.
  static std::vector<std::string> NamesWhere(const std::vector<TControl*>& controls, bool visible) {
    std::vector<std::string> names;
    for (TControl* control : controls)
      if (control->Visible() == visible) names.push_back(control->Name());
    return names;
  }

  static TRect BoundsOf(const TControl* control) {
    return Bounds(control->Left(), control->Top(), control->Width(), control->Height());
  }

  static std::string FileText(const fs::path& path) { return testing_support::ReadFileText(path); }

  testing_support::TempDir printFolder;
  StrayModalGuard strayModals;
};

TEST_F(AppearanceTest, SizeButtonsStepTheCalendarByFourPixels) {
  const struct {
    // A pointer to member lets the table name a button of the form; it is applied to Form1 in the
    // loop.
    TBitBtn* TForm1::*button;
    int width, height;
  } rows[] = {
      {&TForm1::BitBtn3, 245, 161},
      {&TForm1::BitBtn4, 253, 161},
      {&TForm1::BitBtn6, 249, 165},
      {&TForm1::BitBtn5, 249, 157},
  };
  for (const auto& row : rows) {
    // Each row starts from 249 by 161 again, so the steps do not add up. BitBtn3, for example,
    // gives 249 - 4 = 245.
    Form1->Calendar1->SetBounds(16, 96, 249, 161);
    (Form1->*row.button)->Click();
    // The whole rectangle is compared, which also shows that the top left corner does not move.
    EXPECT_EQ(BoundsOf(Form1->Calendar1), Bounds(16, 96, row.width, row.height))
        << (Form1->*row.button)->Hint();
  }
}

// A step that would leave no width or height is skipped as a whole, not shortened. Width 5 goes to
// 1 and stays there, as the next step would give -3; height 4 stays 4, as 4 - 4 would be 0.
// Growing still works from such a size.
TEST_F(AppearanceTest, ShrinkingStopsBeforeTheCalendarVanishes) {
  Form1->Calendar1->SetBounds(16, 96, 5, 4);
  Form1->BitBtn3->Click();
  EXPECT_EQ(Form1->Calendar1->Width(), 1);
  Form1->BitBtn3->Click();
  EXPECT_EQ(Form1->Calendar1->Width(), 1);
  Form1->BitBtn5->Click();
  EXPECT_EQ(Form1->Calendar1->Height(), 4);
  Form1->BitBtn6->Click();
  EXPECT_EQ(Form1->Calendar1->Height(), 8);
}

// Seven clicks visit every start day once, and the seventh wraps from 6 back to 0.
TEST_F(AppearanceTest, StartDayOfWeekGoesRoundTheWeek) {
  std::vector<int> seen;
  for (int click = 0; click < 7; ++click) {
    Form1->BitBtn7->Click();
    seen.push_back(Form1->Calendar1->StartOfWeek());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
}

TEST_F(AppearanceTest, WindowColourAlsoFillsBothDice) {
  AnswerColor(QColor(10, 20, 30));
  Form1->BitBtn12->Click();
  EXPECT_EQ(Form1->Color(), RgbColor(10, 20, 30));
  EXPECT_EQ(Form1->MhDice1->FillColor(), RgbColor(10, 20, 30));
  EXPECT_EQ(Form1->MhDice2->FillColor(), RgbColor(10, 20, 30));

  // A cancelled dialog must leave the earlier colour in place, on the window and on the dice.
  AnswerColor(std::nullopt);
  Form1->BitBtn12->Click();
  EXPECT_EQ(Form1->Color(), RgbColor(10, 20, 30));
  EXPECT_EQ(Form1->MhDice1->FillColor(), RgbColor(10, 20, 30));
}

// One button sets the gauge's foreground and the other its background. Two different colours are
// chosen so that a mix-up of the two would show.
TEST_F(AppearanceTest, PieButtonsColourTheSliceAndTheInside) {
  AnswerColor(QColor(0, 0, 255));
  Form1->PieBtn->Click();
  AnswerColor(QColor(0, 255, 0));
  Form1->BitBtn14->Click();
  EXPECT_EQ(Form1->Gauge4->ForeColor(), clBlue);
  EXPECT_EQ(Form1->Gauge4->BackColor(), clLime);

  AnswerColor(std::nullopt);
  Form1->PieBtn->Click();
  AnswerColor(std::nullopt);
  Form1->BitBtn14->Click();
  EXPECT_EQ(Form1->Gauge4->ForeColor(), clBlue);
  EXPECT_EQ(Form1->Gauge4->BackColor(), clLime);
  // The window's own colour is untouched, although its button uses a colour dialog too.
  EXPECT_EQ(Form1->Color(), clSilver);
}

TEST_F(AppearanceTest, CalendarTakesTheChosenFontAndKeepsItsColour) {
  // This font differs from the dialog's in name, and its red must survive: a QFont has no colour,
  // so a plain copy of the chosen font could lose it.
  Form1->Calendar1->Font()->Assign(TFont("Liberation Mono", -30, clRed));
  QFont offered;
  AnswerNextModal([&](QWidget* dialog) {
    auto* fonts = qobject_cast<QFontDialog*>(dialog);
    ASSERT_NE(fonts, nullptr);
    // Read before the new font is set, since afterwards the dialog would report that one.
    offered = fonts->currentFont();
    QFont chosen("Liberation Serif");
    chosen.setPointSize(14);
    chosen.setBold(true);
    chosen.setItalic(true);
    fonts->setCurrentFont(chosen);
    fonts->accept();
  });
  Form1->BitBtn13->Click();
  // The dialog opens on its own font, not on the calendar's.
  EXPECT_EQ(offered.family(), "Liberation Sans");
  const TFont* font = Form1->Calendar1->Font();
  EXPECT_EQ(font->Name(), "Liberation Serif");
  EXPECT_EQ(font->Size(), 14);
  EXPECT_TRUE(font->Style().Contains(TFontStyle::fsBold));
  EXPECT_TRUE(font->Style().Contains(TFontStyle::fsItalic));
  EXPECT_EQ(font->Color(), clRed) << "the dialog offers no colour";

  // Cancelling keeps the font from the first round.
  AnswerNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
  Form1->BitBtn13->Click();
  EXPECT_EQ(Form1->Calendar1->Font()->Name(), "Liberation Serif");
}

TEST_F(AppearanceTest, EnlargedViewHidesTheButtonsAndNormalViewBringsThemBack) {
  // The calendar is resized by hand first; the enlarged view still makes it 570 by 350, and the
  // normal view 249 by 161, whatever steps were taken before.
  Form1->BitBtn4->Click();
  Form1->BitBtn6->Click();
  Form1->SpeedButton4->Click();
  EXPECT_EQ(NamesWhere(HiddenWhenEnlarged(), true), std::vector<std::string>{});
  EXPECT_EQ(NamesWhere(AlwaysShown(), false), std::vector<std::string>{});
  EXPECT_TRUE(Form1->SpeedButton5->Visible());
  EXPECT_EQ(BoundsOf(Form1->Calendar1), Bounds(16, 96, 570, 350));

  Form1->SpeedButton5->Click();
  EXPECT_EQ(NamesWhere(HiddenWhenEnlarged(), false), std::vector<std::string>{});
  EXPECT_EQ(NamesWhere(AlwaysShown(), false), std::vector<std::string>{});
  EXPECT_FALSE(Form1->SpeedButton5->Visible());
  EXPECT_EQ(BoundsOf(Form1->Calendar1), Bounds(16, 96, 249, 161));
}

TEST_F(AppearanceTest, PrintingEnlargesAndStripsTheWindowWhileTheDialogIsOpen) {
  // Position, size and calendar offset all differ from the values used for printing, so the checks
  // at the end can tell that each was restored.
  Form1->SetBounds(30, 40, 640, 480);
  Form1->Calendar1->setLeft(50);
  TRect during;
  int calendarLeft = 0;
  std::vector<std::string> visibleButtons;
  std::vector<std::string> hiddenOthers;
  // The state is sampled inside the dialog because everything is already put back when the click
  // returns.
  AnswerPrint(false, [&](QPrintDialog*) {
    during = BoundsOf(Form1);
    calendarLeft = Form1->Calendar1->Left();
    visibleButtons = NamesWhere(HiddenWhilePrinting(), true);
    // These remain on the printed picture, among them a die, a gauge and a panel that the enlarged
    // view would hide.
    hiddenOthers = NamesWhere({Form1->MhDice1, Form1->Mhgauge1, Form1->Panel1, Form1->SpeedButton1,
                               Form1->SpeedButton4, Form1->Button4},
                              false);
  });
  Form1->Button3->Click();
  // Printing makes the window one and a half times as large: 640 x 3 / 2 = 960 and 480 x 3 / 2 =
  // 720, at the fixed position 10,10.
  EXPECT_EQ(during, Bounds(10, 10, 960, 720));
  EXPECT_EQ(calendarLeft, 20);
  EXPECT_EQ(visibleButtons, std::vector<std::string>{});
  EXPECT_EQ(hiddenOthers, std::vector<std::string>{});
  // Cancelled: nothing printed, and the window is back as it was.
  EXPECT_FALSE(fs::exists(PdfPath()));
  EXPECT_EQ(BoundsOf(Form1), Bounds(30, 40, 640, 480));
  EXPECT_EQ(Form1->Calendar1->Left(), 50);
  EXPECT_EQ(NamesWhere(HiddenWhilePrinting(), false), std::vector<std::string>{});
  EXPECT_EQ(Form1->PrintScale(), TPrintScale::poPrintToFit);
  EXPECT_EQ(Form1->PrintDialog1->Options(),
            (TPrintDialogOptions{TPrintDialogOption::poWarning, TPrintDialogOption::poHelp}));
}

TEST_F(AppearanceTest, ConfirmedPrintMakesOnePageWithTheWindowImage) {
  Form1->SetBounds(0, 0, 640, 480);
  bool helpOffered = false;
  AnswerPrint(true, [&](QPrintDialog* dialog) {
    // Qt marks the shortcut letter in a button's text with an ampersand, which is removed before
    // the comparison.
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
      helpOffered = helpOffered || button->text().remove('&') == "Help";
  });
  Form1->Button3->Click();
  EXPECT_TRUE(helpOffered);
  ASSERT_TRUE(fs::exists(PdfPath()));
  const std::string pdf = FileText(PdfPath());
  // The last part keeps "/Pages", the node that groups the pages, from being counted as a page.
  const std::regex page(R"(/Type\s*/Page[^s])");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()), 1);
  // The image is the enlarged window, pixel for pixel.
  EXPECT_NE(pdf.find("/Subtype /Image"), std::string::npos);
  EXPECT_NE(pdf.find("/Width 960"), std::string::npos);
  EXPECT_NE(pdf.find("/Height 720"), std::string::npos);
  EXPECT_EQ(BoundsOf(Form1), Bounds(0, 0, 640, 480));
  // The print button itself is among the hidden ones, so it must be visible again afterwards.
  EXPECT_TRUE(Form1->Button3->Visible());
}

TEST_F(AppearanceTest, PrintingFromTheMaximisedWindowLeavesItMaximised) {
  // The test relies on the window starting maximised; without that the comparisons below would
  // prove nothing.
  ASSERT_EQ(Form1->WindowState(), TWindowState::wsMaximized);
  const TRect maximised = BoundsOf(Form1);
  // The cancelled round comes first and the confirmed one last. The second round also shows that
  // the first left the window fit for printing again.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "printed" : "cancelled");
    TRect during;
    AnswerPrint(confirm, [&](QPrintDialog*) { during = BoundsOf(Form1); });
    Form1->Button3->Click();
    QApplication::processEvents();  // the window system's answer to the maximise
    // The product is formed before the division, so an odd width is rounded down only once: 1023
    // would give 3069 / 2 = 1534.
    EXPECT_EQ(during, Bounds(10, 10, maximised.Width() * 3 / 2, maximised.Height() * 3 / 2));
    EXPECT_EQ(Form1->WindowState(), TWindowState::wsMaximized);
    EXPECT_TRUE(Form1->Widget()->isMaximized());
    EXPECT_EQ(BoundsOf(Form1), maximised);
    // Restored, it still has its designed bounds.
    EXPECT_EQ(Form1->NormalBounds(), Bounds(332, 177, 606, 458));
  }
  // The page holds the calendar: the window's picture at print size.
  ASSERT_TRUE(fs::exists(PdfPath()));
  const std::string pdf = FileText(PdfPath());
  EXPECT_NE(pdf.find("/Width " + std::to_string(maximised.Width() * 3 / 2)), std::string::npos);
  // Leaving the maximised state uses the stored normal bounds, so this would reveal a print that
  // had overwritten them with its own 10,10 rectangle.
  Form1->setWindowState(TWindowState::wsNormal);
  EXPECT_EQ(BoundsOf(Form1), Bounds(332, 177, 606, 458));
}

TEST_F(AppearanceTest, APrinterThatFailsIsToldAndTheWindowComesBack) {
  // The folder does not exist, so the output file cannot be created and printing fails after the
  // dialog has been confirmed.
  SetPrintToFile((printFolder.path() / "no such folder" / "window.pdf").string());
  Form1->SetBounds(0, 0, 640, 480);
  QString told;
  AnswerPrint(true, [&](QPrintDialog*) {
    // The answer for the error box is registered while the print dialog is open, because that box
    // is the next one to appear after it.
    AnswerNextModal([&](QWidget* box) {
      told = MessageBoxText(box);
      AcceptMessageBox(box);
    });
  });
  Form1->Button3->Click();
  EXPECT_TRUE(told.startsWith("Unable to print on ")) << told.toStdString();
  // The window has to be restored on the failure path too, with its size and its hidden buttons.
  EXPECT_EQ(BoundsOf(Form1), Bounds(0, 0, 640, 480));
  EXPECT_EQ(NamesWhere(HiddenWhilePrinting(), false), std::vector<std::string>{});
}

}  // namespace
