// The main window right after start-up, and what start-up leaves alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "platform/win/help.h"
#include "support/comma_locale.h"
#include "support/main_window_fixture.h"
#include "support/modal_answer.h"
#include "timeset/timeset.h"

namespace {

using StartUpTest = MainWindowTest;

// The clock caption is checked against the fixture's fixed time of 15:07:09, but the year and the
// start date are compared with the calendar itself, so no particular date is assumed.
TEST_F(StartUpTest, ActivationFillsEveryGadget) {
  StartUp();
  ASSERT_EQ(Form1->ListBox1->Items()->Count(), 26);
  EXPECT_EQ(Form1->ListBox1->Items()->Strings(0), "A");
  EXPECT_EQ(Form1->ListBox1->Items()->Strings(25), "Z");
  EXPECT_EQ(Form1->Label3->Caption(), "Drive C");
  EXPECT_TRUE(Form1->RadioButton3->Checked());
  EXPECT_FALSE(Form1->RadioButton1->Checked());
  EXPECT_EQ(Form1->Label8->Caption(), "ZO Zuvad Azod");
  EXPECT_EQ(Form1->Label9->Caption(), "Total 500");
  EXPECT_EQ(Form1->Label11->Caption(), "Total 500");
  EXPECT_TRUE(Form1->BitBtn1->Enabled());
  EXPECT_TRUE(Form1->Button3->Visible());
  EXPECT_EQ(Form1->MhDice1->Value(), 1);
  EXPECT_EQ(Form1->MhDice2->Value(), 1);
  EXPECT_EQ(Form1->MhDice1->FillColor(), clWhite);
  EXPECT_EQ(Form1->Font()->Name(), "Arial");
  EXPECT_EQ(Form1->Button2->Caption(), "3:07:09 pm");
  EXPECT_EQ(Form1->SpeedButton2->Caption(), std::to_string(Form1->Calendar1->Year()));
  EXPECT_EQ(Form1->Label5->Caption(), "15.7Mb Free Memory");
  EXPECT_EQ(Form1->Label7->Caption(), "39.0625 Mb/  156Mb Total");
  // 39.0625 Mb free of about 156 is a quarter, which the pie shows as 25.
  EXPECT_EQ(Form1->Gauge4->Progress(), 25);
  EXPECT_EQ(Form1->Label4->Caption(), "40.09 Mhz approx CPU speed Pentium");
  EXPECT_EQ(Form1->Mhgauge1->Value(), 40);
  // SelectedDrive counts from 1, so C is 3 although its index in the list is 2.
  EXPECT_EQ(SelectedDrive, 3);
  // This value and the stake of 100 go with RadioButton3, checked above; the other two buttons
  // stake 25 and 50.
  EXPECT_EQ(SpaceUnits, 2);
  EXPECT_EQ(Bankroll, 500);
  EXPECT_EQ(Bet, 100);
  EXPECT_EQ(RollCount, 0);
  EXPECT_EQ(StartDate.StartYear, Form1->Calendar1->Year());
  EXPECT_EQ(StartDate.StartMonth, Form1->Calendar1->Month());
  EXPECT_EQ(StartDate.StartDay, Form1->Calendar1->Day());
}

TEST_F(StartUpTest, WindowIsTheDesignedMaximisedKalimoWindow) {
  StartUp();
  EXPECT_EQ(Form1->Widget()->windowTitle(), "Kalimo");
  EXPECT_EQ(Form1->WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(Form1->Color(), clSilver);
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_EQ(TimeDialog, nullptr);  // made at its first opening
  // Controls stand where the design puts them, found by name.
  auto* roll = Form1->Widget()->findChild<QWidget*>("Button1");
  ASSERT_NE(roll, nullptr);
  EXPECT_EQ(roll->geometry(), QRect(272, 320, 73, 25));
  auto* total = Form1->Widget()->findChild<QWidget*>("Label11");
  ASSERT_NE(total, nullptr);
  // findChild also searches nested children, so finding Label11 does not show which panel holds
  // it; the parent needs its own check.
  EXPECT_EQ(total->parentWidget()->objectName(), "Panel2");
  EXPECT_EQ(Form1->Button2->Hint(), "Set Time");
  EXPECT_FALSE(Form1->SpeedButton5->Visible());
  EXPECT_FALSE(Form1->MediaPlayer1->Visible());
}

TEST_F(StartUpTest, ComingBackFromADialogDoesNotRunTheSequenceAgain) {
  StartUp();
  // 300 differs from the 500 that start-up writes, so a second run of the sequence would show in
  // both the global and the caption.
  Bankroll = 300;
  Form1->Label9->setCaption("Total 300");
  // The answer has to be arranged before the click, because the click stays inside the modal
  // dialog until it is closed.
  AnswerNextModal([](QWidget* dialog) { dialog->close(); });
  Form1->Button2->Click();
  // Called directly, so the test does not depend on the window system sending an activation when
  // the dialog closes.
  Form1->HandleActivated();
  QApplication::processEvents();
  EXPECT_EQ(Form1->ListBox1->Items()->Count(), 26);
  EXPECT_EQ(Bankroll, 300);
  EXPECT_EQ(Form1->Label9->Caption(), "Total 300");
}

TEST_F(StartUpTest, HelpButtonAndHelpKeyOpenTopicOne) {
  StartUp();
  ASSERT_FALSE(win::LocateHelpFile("KLMO.HLP").empty());
  Form1->BitBtn11->Click();
  EXPECT_EQ(win::ShownHelpContext(), 1);
  // Help is quit between the two ways of opening it; otherwise the 1 left by the button would pass
  // for the key's.
  win::WinHelp("KLMO.HLP", win::HelpCommand::Quit, 0);
  EXPECT_EQ(win::ShownHelpContext(), 0);
  Form1->HandleHelpKey();
  EXPECT_EQ(win::ShownHelpContext(), 1);
  win::WinHelp("KLMO.HLP", win::HelpCommand::Quit, 0);
}

TEST_F(StartUpTest, MissingHelpFileIsToldNotFatal) {
  StartUp();
  Application->setHelpFile("NOSUCH.HLP");
  QString shown;
  AnswerNextModal([&](QWidget* dialog) {
    // The text is read first, while the box is still open to be asked.
    shown = MessageBoxText(dialog);
    AcceptMessageBox(dialog);
  });
  Form1->BitBtn11->Click();
  EXPECT_TRUE(shown.contains("NOSUCH.HLP")) << shown.toStdString();
  EXPECT_EQ(win::ShownHelpContext(), 0);
}

TEST_F(StartUpTest, ClosingTheMainWindowEndsTheLoopWithZero) {
  StartUp();
  // Queued before Run, which returns only when the loop ends; the close then happens from inside
  // the loop.
  QTimer::singleShot(50, [] { Form1->Close(); });
  EXPECT_EQ(Application->Run(), 0);
  EXPECT_FALSE(Form1->Widget()->isVisible());
}

// A user with a decimal comma: the C library formats with it once the toolkit
// has set the locale, and WIN.INI has no sDecimal, so the locale gives it.
TEST_F(StartUpTest, ACommaLocaleShowsOneCommaInTheFractions) {
  for (const char* name : testing_support::kCommaLocales) {
    // The locale must be in force before StartUp, which writes the captions checked below.
    testing_support::ScopedCommaLocale locale(name);
    ASSERT_TRUE(locale.Ready()) << name;
    StartUp();
    EXPECT_EQ(Form1->Label5->Caption(), "15,7Mb Free Memory") << name;
    EXPECT_EQ(Form1->Label7->Caption(), "39,0625 Mb/  156Mb Total") << name;
    // The CPU speed keeps its decimal point under a comma locale, unlike the two captions above.
    EXPECT_EQ(Form1->Label4->Caption(), "40.09 Mhz approx CPU speed Pentium") << name;
    // The window goes before the next pass starts a new one, and while this locale is still set,
    // since locale is destroyed at the end of the loop body.
    application.reset();
  }
}

}  // namespace
