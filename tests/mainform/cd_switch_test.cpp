// The CD switch on the main window over a scripted CD drive: "CD On" shows
// the player and opens the drive, a failed open tells the user, "Off" only
// hides the player, and the drive is closed with the window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QWindow>
#include <string>

#include "platform/testing/fake_cd_audio.h"
#include "support/main_window_fixture.h"
#include "support/modal_answer.h"
#include "support/stray_modal_guard.h"
#include "support/wait_for.h"

namespace {

using Log = std::vector<std::string>;

const std::string kRequest =
    "Please make sure you have the MCI Windows Driver installed and a CD Ready ";

class CdSwitchTest : public MainWindowTest {
 protected:
  void SetUp() override { StartUp(); }

  static void Select(TRadioButton* button) {
    static_cast<QAbstractButton*>(button->Widget())->click();
  }

  // Selects "CD On" and answers the message box that is expected to come;
  // answers its text, caption and icon.
  struct Box {
    std::string text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    int lines = 0;  // as shown
  };
  // Lets a box settle as it does on a desktop: shown and exposed, then told
  // that its font and style changed (as a desktop theme does once the program
  // runs), and every layout request that sets off handled until its size
  // holds.
  static void Settle(QWidget* box) {
    ASSERT_TRUE(testing_support::ProcessEventsUntil(
        [&] { return box->windowHandle() && box->windowHandle()->isExposed(); }));
    for (QEvent::Type type : {QEvent::FontChange, QEvent::StyleChange}) {
      QEvent change(type);
      QApplication::sendEvent(box, &change);
    }
    QSize before;
    EXPECT_TRUE(testing_support::ProcessEventsUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      const bool holds =
          box->size() == before && box->windowHandle()->geometry().size() == box->size();
      before = box->size();
      return holds;
    }));
  }

  Box SelectOnExpectingMessage() {
    Box box;
    AnswerNextModal([&](QWidget* modal) {
      auto* message = qobject_cast<QMessageBox*>(modal);
      ASSERT_TRUE(message);
      Settle(message);
      auto* label = message->findChild<QLabel*>("qt_msgbox_label");
      ASSERT_TRUE(label);
      box = {message->text().toStdString(), message->windowTitle().toStdString(), message->icon(),
             static_cast<int>(message->buttons().size()),
             label->height() / label->fontMetrics().lineSpacing()};
      AcceptMessageBox(modal);
    });
    Select(Form1->RadioButton4);
    return box;
  }

  static std::string TextOf(mci::MCIERROR code) {
    std::string text;
    mci::GetErrorString(code, text);
    return text;
  }

  FakeCdAudioDriver cd;
  mci::ScopedCdAudioDriver useCd{cd};
};

TEST_F(CdSwitchTest, OffAtStartWithNoDeviceOpen) {
  EXPECT_TRUE(Form1->RadioButton5->Checked());
  EXPECT_FALSE(Form1->MediaPlayer1->Visible());
  EXPECT_EQ(Form1->MediaPlayer1->DeviceID(), 0);
  EXPECT_TRUE(cd.drive().log.empty());
}

TEST_F(CdSwitchTest, OnShowsThePlayerWithTheCdOpen) {
  StrayModalGuard noMessage;
  Select(Form1->RadioButton4);
  EXPECT_TRUE(Form1->MediaPlayer1->Visible());
  EXPECT_EQ(Form1->MediaPlayer1->DeviceType(), TMPDeviceTypes::dtCDAudio);
  EXPECT_NE(Form1->MediaPlayer1->DeviceID(), 0);
  EXPECT_EQ(cd.drive().log, Log{"open"});
  EXPECT_TRUE(Form1->MediaPlayer1->ButtonEnabled(TMPBtnType::btPlay));
}

TEST_F(CdSwitchTest, AFailedOpenAsksForTheDriverAndTheCd) {
  const struct {
    mci::MCIERROR code;
    std::string message;
  } rows[] = {
      {mci::kDeviceNotInstalled, kRequest + "306\r\n" + TextOf(mci::kDeviceNotInstalled)},
      {mci::kDeviceNotReady, kRequest + "276\r\n" + TextOf(mci::kDeviceNotReady)},
      {4321, kRequest + "4321\r\nUnknown error code"},
  };
  for (const auto& row : rows) {
    cd.openError = row.code;
    const Box box = SelectOnExpectingMessage();
    EXPECT_EQ(box.text, row.message);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, 1);
    EXPECT_EQ(box.lines, 2) << "the box is as wide as the request and its code";
    // The player stays up with nothing open; the user retries through "Off".
    EXPECT_TRUE(Form1->MediaPlayer1->Visible());
    EXPECT_TRUE(Form1->RadioButton4->Checked());
    EXPECT_EQ(Form1->MediaPlayer1->DeviceID(), 0);
    EXPECT_EQ(cd.OpenDevices(), 0);
    Select(Form1->RadioButton5);
  }
}

TEST_F(CdSwitchTest, RetryingAfterAFailureOpensTheCd) {
  cd.openError = mci::kDeviceNotReady;
  SelectOnExpectingMessage();
  Select(Form1->RadioButton5);
  cd.openError = mci::kNoError;
  StrayModalGuard noMessage;
  Select(Form1->RadioButton4);
  EXPECT_NE(Form1->MediaPlayer1->DeviceID(), 0);
}

TEST_F(CdSwitchTest, OffHidesThePlayerAndTheDiscPlaysOn) {
  Select(Form1->RadioButton4);
  Form1->MediaPlayer1->PressButton(TMPBtnType::btPlay);
  const Log before = cd.drive().log;

  Select(Form1->RadioButton5);
  EXPECT_FALSE(Form1->MediaPlayer1->Visible());
  EXPECT_EQ(cd.drive().log, before);
  EXPECT_EQ(cd.OpenDevices(), 1);
  EXPECT_EQ(cd.drive().status.state, mci::CdPlayState::kPlaying);
}

TEST_F(CdSwitchTest, SwitchingOnAgainClosesAndReopensWithoutAMessage) {
  StrayModalGuard noMessage;
  Select(Form1->RadioButton4);
  Select(Form1->RadioButton5);
  Select(Form1->RadioButton4);
  EXPECT_EQ(cd.drive().log, (Log{"open", "close", "open"}));
  EXPECT_EQ(cd.OpenDevices(), 1);
  EXPECT_TRUE(Form1->MediaPlayer1->Visible());
}

TEST_F(CdSwitchTest, TheDeviceIsClosedWithTheWindow) {
  Select(Form1->RadioButton4);
  ASSERT_EQ(cd.OpenDevices(), 1);
  application.reset();
  Form1 = nullptr;
  EXPECT_EQ(cd.OpenDevices(), 0);
  EXPECT_EQ(cd.drive().log.back(), "close");
}

}  // namespace
