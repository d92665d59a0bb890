// A termination signal or the session's end closes the main window as its
// close button does (the settings are written) and then quits, whatever the
// close path answered, asking no one; the session manager's save writes the
// settings and the program goes on.
#include "app/session_end.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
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

TEST_F(SessionEndTest, AfterASignalARefusedSaveIsToldOnStderrAndNoBoxWaits) {
  StartUp();
  // A file where the settings folder should be: nothing can be written.
  std::ofstream(configHome.windowsDirectory()) << "not a folder";
  const StrayModalGuard noBoxExpected;
  SessionEnd sessionEnd(*Form1, countQuit);
  testing::internal::CaptureStderr();
  std::raise(SIGTERM);
  ASSERT_TRUE(ProcessEventsUntil([&] { return quits > 0; }));
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(Form1->Widget()->isVisible());
  EXPECT_EQ(told.rfind("Kalimo: the settings were not saved: ", 0), 0u) << told;
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

TEST_F(SessionEndTest, ARefusedSaveStillEndsTheMessageLoopWithZero) {
  StartUp();
  std::ofstream(configHome.windowsDirectory()) << "not a folder";
  const StrayModalGuard noBoxExpected;
  SessionEnd sessionEnd(*Form1);  // the program's own quit
  testing::internal::CaptureStderr();
  QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  // Only a loop that would not end reaches this: it is ended with another code.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved"), std::string::npos);
}

TEST_F(SessionEndTest, ManySignalsEndTheProgramOnce) {
  StartUp();
  host::SignalPipe signalPipe;  // as the process entry makes it, before the window
  for (int i = 0; i < 200; ++i) std::raise(SIGTERM);
  std::raise(SIGHUP);
  SessionEnd sessionEnd(*Form1, countQuit, &signalPipe);
  ASSERT_TRUE(ProcessEventsUntil([&] { return quits > 0; }));
  // More of them while, and after, the program ends.
  for (int i = 0; i < 50; ++i) std::raise(i % 2 ? SIGINT : SIGTERM);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(signalPipe.ReadSignal(), 0);  // every byte was read by the notifier
}

TEST_F(SessionEndTest, ASignalDuringARefusedSaveBoxEndsWithoutAnotherBox) {
  StartUp();
  std::ofstream(configHome.windowsDirectory()) << "not a folder";
  SessionEnd sessionEnd(*Form1, countQuit);
  int boxes = 0;
  AnswerNextModal([&](QWidget*) {
    ++boxes;
    std::raise(SIGTERM);  // the user has not answered yet
  });
  const StrayModalGuard noOtherBox;
  Form1->Close();  // the close button: the box comes
  ASSERT_TRUE(ProcessEventsUntil([&] { return quits > 0; }));
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SessionEndTest, TheUsersCloseKeepsTheBoxAndWhatItOffers) {
  StartUp();
  std::ofstream(configHome.windowsDirectory()) << "not a folder";
  SessionEnd sessionEnd(*Form1, countQuit);
  QStringList buttons;
  AnswerNextModal([&](QWidget* dialog) {
    buttons = MessageBoxButtons(dialog);
    AcceptMessageBox(dialog);  // OK: the window stays open
  });
  Form1->Close();
  EXPECT_EQ(buttons.size(), 2) << buttons.join('|').toStdString();
  EXPECT_TRUE(Form1->Widget()->isVisible());
  EXPECT_EQ(quits, 0);
}

class UsersCloseTest : public SessionEndTest, public ::testing::WithParamInterface<bool> {};

// The close button's own quit passes through the session's watch unchanged.
TEST_P(UsersCloseTest, InTheRunningLoopEndsItAsBefore) {
  const bool refused = GetParam();
  StartUp();
  Form1->BitBtn4->Click();
  if (refused) {
    std::ofstream(configHome.windowsDirectory()) << "not a folder";
    AnswerNextModal([](QWidget* dialog) { ClickMessageBoxButton(dialog, "Close without saving"); });
  }
  SessionEnd sessionEnd(*Form1);  // the program's own quit
  testing::internal::CaptureStderr();
  QTimer::singleShot(0, [] { Form1->Close(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  // The user has seen the box: nothing more is told, nor the save tried again.
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("not saved"), std::string::npos);
  EXPECT_FALSE(Form1->Widget()->isVisible());
  if (!refused) {
    EXPECT_NE(IniText().find("Width=253"), std::string::npos) << IniText();
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, UsersCloseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Refused" : "Written"; });

TEST_F(SessionEndTest, TheSessionManagersSaveWritesTheSettingsAndDoesNotQuit) {
  StartUp();
  Form1->BitBtn4->Click();
  SessionEnd sessionEnd(*Form1, countQuit);
  const StrayModalGuard noBoxExpected;
  bool asked = false;
  sessionEnd.CommitData([&] { return asked = true; });
  EXPECT_NE(IniText().find("Width=253"), std::string::npos) << IniText();
  EXPECT_FALSE(asked);  // a save that went well asks the session manager nothing
  EXPECT_TRUE(Form1->Widget()->isVisible());
  EXPECT_EQ(quits, 0);
}

TEST_F(SessionEndTest, ARefusedSessionSaveIsToldAndTheProgramGoesOn) {
  StartUp();
  std::ofstream(configHome.windowsDirectory()) << "not a folder";
  SessionEnd sessionEnd(*Form1, countQuit);
  for (const bool mayTell : {false, true}) {
    SCOPED_TRACE(mayTell ? "errors may be told" : "no interaction");
    QStringList buttons;
    if (mayTell) {
      AnswerNextModal([&](QWidget* dialog) {
        buttons = MessageBoxButtons(dialog);
        AcceptMessageBox(dialog);
      });
    }
    const StrayModalGuard noOtherBox;
    testing::internal::CaptureStderr();
    sessionEnd.CommitData([&] { return mayTell; });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved"), std::string::npos);
    EXPECT_EQ(buttons.size(), mayTell ? 1 : 0);  // OK alone: nothing else happens
    EXPECT_TRUE(Form1->Widget()->isVisible());
    EXPECT_EQ(quits, 0);
  }
}

TEST_F(SessionEndTest, TheSessionManagersLastWordClosesWithNoOneToAsk) {
  StartUp();
  Form1->BitBtn4->Click();
  std::filesystem::remove(configHome.windowsDirectory() / "Kalimo.ini");
  SessionEnd sessionEnd(*Form1, countQuit);
  const StrayModalGuard noBoxExpected;
  // As the session manager's die message reaches the application.
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(Form1->Widget()->isVisible());
  EXPECT_NE(IniText().find("Width=253"), std::string::npos) << IniText();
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
