// What the process entry sets up before the message loop, through the same
// function the program runs.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/file_text.h"
#include "support/main_window_fixture.h"
#include "timeset/timeset.h"

namespace {

using StartKalimoTest = MainWindowTest;

TEST_F(StartKalimoTest, SetsTheTitleAndHelpFileAndCreatesTheMainWindow) {
  StartUp();
  EXPECT_EQ(Application->Title(), "Kalimo v1.1");
  EXPECT_EQ(QCoreApplication::applicationName(), "Kalimo v1.1");
  EXPECT_EQ(Application->HelpFile(), "KLMO.HLP");
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_EQ(TimeDialog, nullptr);  // made at its first opening
}

TEST_F(StartKalimoTest, ReadsTheTimeFormatAndDecimalSeparatorAtStart) {
  // Written after the fixture's set-up: only a load at start-up sees it.
  testing_support::WriteFileText(configHome.windowsDirectory() / "WIN.INI",
                                 "[intl]\niTime=1\niTLZero=1\nsTime=.\nsDecimal=,\n");
  StartUp();
  EXPECT_EQ(Form1->Button2->Caption(), "15.07.09");
  EXPECT_EQ(Form1->Label5->Caption(), "15,7Mb Free Memory");
}

}  // namespace
