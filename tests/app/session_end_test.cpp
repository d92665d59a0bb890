// A termination signal or the session's end closes the main window as its
// close button does (the settings are written) and then quits, whatever the
// close path answered.
#include "app/session_end.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <fstream>

#include "app/start_up.h"
#include "platform/linux/signal_pipe.h"
#include "support/file_text.h"
#include "support/main_window_fixture.h"
#include "support/modal_answer.h"
#include "support/stray_modal_guard.h"
#include "support/wait_for.h"
#include "timeset/timeset.h"

namespace {

using testing_support::ProcessEventsUntil;

class SessionEndTest : public MainWindowTest {
 protected:
  std::string IniText() const {
    return testing_support::ReadFileText(configHome.windowsDirectory() / "Kalimo.ini");
  }
  int quits = 0;
  std::function<void()> countQuit = [this] { ++quits; };
};

class SignalTest : public SessionEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(SignalTest, WritesTheSettingsAndQuits) {
  StartUp();
  Form1->BitBtn4->Click();  // a wider calendar: 253
  SessionEnd sessionEnd(*Form1, countQuit);
  std::raise(GetParam());
  ASSERT_TRUE(ProcessEventsUntil([&] { return quits > 0; }));
  EXPECT_EQ(quits, 1);
  EXPECT_NE(IniText().find("Width=253"), std::string::npos) << IniText();
  EXPECT_FALSE(Form1->Widget()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest,
                         ::testing::ValuesIn(host::SignalPipe::EndingSignals()),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(SessionEndTest, ARefusedSaveIsToldAndTheProgramStillQuits) {
  StartUp();
  // A file where the settings folder should be: nothing can be written.
  std::ofstream(configHome.windowsDirectory()) << "not a folder";
  QString shown;
  AnswerNextModal([&](QWidget* dialog) {
    shown = MessageBoxText(dialog);
    AcceptMessageBox(dialog);
  });
  SessionEnd sessionEnd(*Form1, countQuit);
  std::raise(SIGTERM);
  ASSERT_TRUE(ProcessEventsUntil([&] { return quits > 0; }));
  EXPECT_FALSE(shown.isEmpty());
}

TEST_F(SessionEndTest, ARefusedSaveStillEndsTheMessageLoop) {
  StartUp();
  std::ofstream(configHome.windowsDirectory()) << "not a folder";
  AnswerNextModal(AcceptMessageBox);
  SessionEnd sessionEnd(*Form1);  // the program's own quit
  QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  // Only a loop that would not end reaches this: it is ended with another code.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(SessionEndTest, AnOpenTimeSetDialogIsCancelledAndSetsNoTime) {
  StartUp();
  Form1->BitBtn4->Click();
  SessionEnd sessionEnd(*Form1, countQuit);
  dos.ClearLog();
  QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  Form1->Button2->Click();  // returns when the dialog has gone
  EXPECT_FALSE(TimeDialog->Widget()->isVisible());
  EXPECT_TRUE(dos.Calls(0x2D).empty());  // set time
  EXPECT_TRUE(dos.Calls(0x2B).empty());  // set date
  ASSERT_TRUE(ProcessEventsUntil([&] { return quits > 0; }));
  EXPECT_NE(IniText().find("Width=253"), std::string::npos) << IniText();
}

TEST_F(SessionEndTest, WithThePrintDialogOpenTheBoundsFromBeforePrintingAreWritten) {
  StartUp();
  Form1->SetBounds(40, 30, 640, 480);
  SessionEnd sessionEnd(*Form1, countQuit);
  QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  Form1->Button3->Click();  // returns when the dialog has gone
  ASSERT_TRUE(ProcessEventsUntil([&] { return quits > 0; }));
  EXPECT_NE(
      IniText().find("[Form]\nHeight=480\nWidth=640\nLeft=40\nTop=30\nCHeight=480\nCWidth=640\n"),
      std::string::npos)
      << IniText();
}

TEST_F(SessionEndTest, BeforeTheSettingsAreReadNothingIsWritten) {
  application = std::make_unique<TApplication>();
  StartKalimo(*application);
  SessionEnd sessionEnd(*Form1, countQuit);
  std::raise(SIGHUP);
  ASSERT_TRUE(ProcessEventsUntil([&] { return quits > 0; }));
  EXPECT_FALSE(std::filesystem::exists(configHome.windowsDirectory() / "Kalimo.ini"));
}

TEST_F(SessionEndTest, AQuitFromOutsideRunsTheClosePathFirst) {
  StartUp();
  Form1->BitBtn4->Click();
  SessionEnd sessionEnd(*Form1, countQuit);
  // What the loop's end announces, as when the session manager ends it.
  QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
  EXPECT_NE(IniText().find("Width=253"), std::string::npos) << IniText();
  EXPECT_FALSE(Form1->Widget()->isVisible());
}

TEST_F(SessionEndTest, AQuitFromOutsideWithARefusedSaveAsksNothingAndQuits) {
  StartUp();
  std::ofstream(configHome.windowsDirectory()) << "not a folder";
  const StrayModalGuard noBoxExpected;
  SessionEnd sessionEnd(*Form1, countQuit);
  QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(Form1->Widget()->isVisible());
}

TEST_F(SessionEndTest, TheSignalsAreGivenBackAfterwards) {
  struct sigaction before = {};
  sigaction(SIGTERM, nullptr, &before);
  StartUp();
  { SessionEnd sessionEnd(*Form1, countQuit); }
  struct sigaction after = {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
