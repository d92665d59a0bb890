// The media player working a scripted CD drive: opening and closing, what
// each button does to the drive, which buttons can be pressed, and errors.
#include "platform/vcl/media_player.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QToolButton>
#include <memory>

#include "platform/testing/fake_cd_audio.h"
#include "platform/vcl/application.h"

namespace {

using mci::CdPlayState;
using Log = std::vector<std::string>;

// Places are in frames, 75 to the second, and the first track starts at 150. Track 2 starts a
// minute later at 4650, track 3 at 13650, and the lead-out is at 20400.
constexpr uint32_t kTrack2 = 150 + 60 * 75;
constexpr uint32_t kTrack3 = 150 + 180 * 75;
constexpr uint32_t kLeadOut = 150 + 270 * 75;

class MediaPlayerTest : public ::testing::Test {
 protected:
  MediaPlayerTest() {
    player->setVisibleButtons({TMPBtnType::btPlay, TMPBtnType::btPause, TMPBtnType::btStop,
                               TMPBtnType::btNext, TMPBtnType::btPrev});
    player->setDeviceType(TMPDeviceTypes::dtCDAudio);
  }

  // Drops the "open" entry, so that a test's expected log holds only the commands it causes
  // itself.
  void OpenAndClearLog() {
    player->Open();
    cd.drive().log.clear();
  }

  // The buttons that can be pressed, in the order play, pause, stop, next,
  // previous.
  std::vector<bool> Enabled() {
    // Tests change the drive's status directly, so the mode is asked for first to let the player
    // take in the new state; its value is not needed here.
    player->Mode();
    std::vector<bool> enabled;
    for (TMPBtnType b : player->VisibleButtons()) enabled.push_back(player->ButtonEnabled(b));
    return enabled;
  }

  QToolButton* ButtonWidget(const char* name) {
    // Searches by object name through all levels of child widgets and gives null when there is
    // none.
    return player->Widget()->findChild<QToolButton*>(name);
  }

  // The order of these members matters: the player is built last and destroyed first, so the
  // scripted drive, its registration and the application are still there when the player closes
  // its device.
  FakeCdAudioDriver cd;
  mci::ScopedCdAudioDriver useCd{cd};
  TApplication application;
  std::unique_ptr<TMediaPlayer> player = std::make_unique<TMediaPlayer>(nullptr);
};

TEST_F(MediaPlayerTest, OpenReadsTheDiscAndStandsAtItsFirstTrack) {
  EXPECT_EQ(player->DeviceID(), 0);
  EXPECT_EQ(Enabled(), std::vector<bool>(5, false));

  player->Open();
  EXPECT_NE(player->DeviceID(), 0);
  EXPECT_EQ(player->Error(), 0u);
  EXPECT_EQ(player->Tracks(), 3);
  EXPECT_EQ(player->Position(), 150u);
  EXPECT_EQ(player->Mode(), TMPModes::mpStopped);
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, true, true}));
  EXPECT_EQ(cd.OpenDevices(), 1);
}

TEST_F(MediaPlayerTest, AFailedOpenRaisesAndLeavesThePlayerClosed) {
  cd.openError = mci::kDeviceNotReady;
  std::string expected;
  ASSERT_TRUE(mci::GetErrorString(mci::kDeviceNotReady, expected));
  // A try block and not EXPECT_THROW, because the exception's message is compared too.
  try {
    player->Open();
    FAIL() << "the open succeeded";
  } catch (const EMCIDeviceError& e) {
    EXPECT_EQ(e.Message(), expected);
  }
  EXPECT_EQ(player->Error(), mci::kDeviceNotReady);
  EXPECT_EQ(player->ErrorMessage(), expected);
  EXPECT_EQ(player->DeviceID(), 0);
  EXPECT_EQ(player->Mode(), TMPModes::mpNotReady);
  EXPECT_EQ(Enabled(), std::vector<bool>(5, false));
}

TEST_F(MediaPlayerTest, ACodeWithoutATextIsAnUnknownErrorCode) {
  cd.openError = 4321;
  EXPECT_THROW(player->Open(), EMCIDeviceError);
  EXPECT_EQ(player->Error(), 4321u);
  EXPECT_EQ(player->ErrorMessage(), "Unknown error code");
}

TEST_F(MediaPlayerTest, OnlyTheCdAudioDeviceExists) {
  player->setDeviceType(TMPDeviceTypes::dtAutoSelect);
  EXPECT_THROW(player->Open(), EMCIDeviceError);
  EXPECT_EQ(player->Error(), mci::kInvalidDeviceName);
  // An empty log shows that the device type is refused before the drive is touched.
  EXPECT_TRUE(cd.drive().log.empty());
}

TEST_F(MediaPlayerTest, OpeningAgainClosesTheOpenDeviceFirst) {
  player->Open();
  player->Open();
  // The old device is closed before the new one is opened, so at no time are two open. The price
  // is that a reopening that fails leaves none, as checked below.
  EXPECT_EQ(cd.drive().log, (Log{"open", "close", "open"}));
  EXPECT_EQ(cd.OpenDevices(), 1);

  // A failed reopening leaves no device open.
  cd.openError = mci::kDeviceNotReady;
  EXPECT_THROW(player->Open(), EMCIDeviceError);
  EXPECT_EQ(cd.OpenDevices(), 0);
}

TEST_F(MediaPlayerTest, PlayPauseResumeAndStop) {
  OpenAndClearLog();
  player->PressButton(TMPBtnType::btPlay);
  EXPECT_EQ(player->Mode(), TMPModes::mpPlaying);
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true, true, true}));

  player->PressButton(TMPBtnType::btPause);
  EXPECT_EQ(player->Mode(), TMPModes::mpPaused);
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true, true}));

  // Play goes on from the pause; so does a second press of pause.
  player->PressButton(TMPBtnType::btPlay);
  player->PressButton(TMPBtnType::btPause);
  player->PressButton(TMPBtnType::btPause);
  EXPECT_EQ(player->Mode(), TMPModes::mpPlaying);

  // The frame is set before the stop because the player takes its place from the drive: the last
  // play in the log starts at 6000, not at 150.
  cd.drive().status.frame = 6000;
  player->PressButton(TMPBtnType::btStop);
  EXPECT_EQ(player->Mode(), TMPModes::mpStopped);
  // The next play starts where the disc stopped.
  player->PressButton(TMPBtnType::btPlay);
  EXPECT_EQ(cd.drive().log, (Log{"play 150 " + std::to_string(kLeadOut), "pause", "resume", "pause",
                                 "resume", "stop", "play 6000 " + std::to_string(kLeadOut)}));
}

TEST_F(MediaPlayerTest, NextAndPreviousWhilePlaying) {
  OpenAndClearLog();
  player->Play();
  // Frame 1000 lies in track 1, so Next plays from 4650. From 5400, ten seconds into track 2,
  // Previous returns to 4650; from 4670 it goes on to 150. Each step sends one new play up to the
  // lead-out, with no stop before it.
  cd.drive().status.frame = 1000;
  player->Next();
  cd.drive().status.frame = kTrack2 + 10 * 75;
  player->Previous();  // well into track 2: to its start
  cd.drive().status.frame = kTrack2 + 20;
  player->Previous();  // at its start: to track 1
  EXPECT_EQ(cd.drive().log, (Log{"play 150 " + std::to_string(kLeadOut),
                                 "play " + std::to_string(kTrack2) + " " + std::to_string(kLeadOut),
                                 "play " + std::to_string(kTrack2) + " " + std::to_string(kLeadOut),
                                 "play 150 " + std::to_string(kLeadOut)}));
}

TEST_F(MediaPlayerTest, NextWhileStoppedOnlyMovesThePlace) {
  OpenAndClearLog();
  player->Next();
  player->Next();
  // Two steps move the place from 150 to 4650 and then 13650 without a command to the drive; only
  // the later play uses it.
  EXPECT_TRUE(cd.drive().log.empty());
  EXPECT_EQ(player->Position(), kTrack3);
  player->Play();
  EXPECT_EQ(cd.drive().log,
            (Log{"play " + std::to_string(kTrack3) + " " + std::to_string(kLeadOut)}));
}

TEST_F(MediaPlayerTest, NextWhilePausedGivesUpThePause) {
  OpenAndClearLog();
  player->Play();
  player->Pause();
  player->Next();
  EXPECT_EQ(player->Mode(), TMPModes::mpStopped);
  EXPECT_EQ(player->Position(), kTrack2);
}

TEST_F(MediaPlayerTest, ADiscThatPlayedToItsEndStartsAgain) {
  OpenAndClearLog();
  player->Play();
  cd.drive().status = {CdPlayState::kPlaying, kLeadOut - 10};
  // Lets the player see the drive still playing shortly before the end, ahead of finding it
  // stopped at the lead-out.
  player->Mode();
  cd.drive().status = {CdPlayState::kStopped, kLeadOut};
  EXPECT_EQ(player->Mode(), TMPModes::mpStopped);
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, true, true}));
  player->Play();
  // No audio lies beyond 20400, so the play starts from the first track and not from where the
  // disc stopped.
  EXPECT_EQ(cd.drive().log.back(), "play 150 " + std::to_string(kLeadOut));
}

TEST_F(MediaPlayerTest, OpeningWhileTheDrivePlaysFollowsIt) {
  // The status is set before the open: the player must take over the mode and place it finds and
  // not reset them to stopped at track 1.
  cd.drive().status = {CdPlayState::kPlaying, kTrack3 + 100};
  player->Open();
  EXPECT_EQ(player->Mode(), TMPModes::mpPlaying);
  EXPECT_EQ(player->Position(), kTrack3 + 100);
}

TEST_F(MediaPlayerTest, ADiscWithoutAudioCannotBePlayed) {
  // The only track is a data track. Opening such a disc succeeds; the error comes with the first
  // play.
  cd.toc = {{{1, 150, false}}, 30000};
  player->Open();
  EXPECT_THROW(player->Play(), EMCIDeviceError);
  EXPECT_EQ(player->Error(), mci::kCdNoAudioTracks);
}

TEST_F(MediaPlayerTest, AFailedCommandRaisesItsError) {
  OpenAndClearLog();
  cd.drive().commandError = mci::kHardware;
  EXPECT_THROW(player->Play(), EMCIDeviceError);
  EXPECT_EQ(player->Error(), mci::kHardware);
  // A refused play must not leave the player believing that it plays. The next command that
  // succeeds sets the error back to 0.
  EXPECT_EQ(player->Mode(), TMPModes::mpStopped);
  cd.drive().commandError = mci::kNoError;
  player->Play();
  EXPECT_EQ(player->Error(), 0u);
}

TEST_F(MediaPlayerTest, CommandsWithoutADeviceFail) {
  EXPECT_THROW(player->Play(), EMCIDeviceError);
  EXPECT_EQ(player->Error(), mci::kInvalidDeviceId);
}

TEST_F(MediaPlayerTest, TheButtonsOnScreenWorkTheDevice) {
  OpenAndClearLog();
  ASSERT_TRUE(ButtonWidget("btPlay"));
  EXPECT_TRUE(ButtonWidget("btPlay")->isEnabled());
  EXPECT_FALSE(ButtonWidget("btStop")->isEnabled());
  ButtonWidget("btPlay")->click();
  EXPECT_FALSE(ButtonWidget("btPlay")->isEnabled());
  // A click on a disabled button does nothing in Qt, so the "stop" in the log also proves that
  // playing enabled this button.
  ButtonWidget("btStop")->click();
  EXPECT_EQ(cd.drive().log, (Log{"play 150 " + std::to_string(kLeadOut), "stop"}));
}

// Enabled or not, a button shows what it does.
TEST_F(MediaPlayerTest, EveryButtonHasAPictureInBothStates) {
  // One pixel that is not fully transparent is enough. A missing picture gives an image without
  // pixels and so counts as unpainted.
  auto painted = [](QToolButton* button, QIcon::Mode mode) {
    const QImage image = button->icon().pixmap(16, 16, mode).toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y))) return true;
    return false;
  };
  for (QToolButton* button : player->Widget()->findChildren<QToolButton*>()) {
    EXPECT_TRUE(painted(button, QIcon::Normal)) << button->objectName().toStdString();
    EXPECT_TRUE(painted(button, QIcon::Disabled)) << button->objectName().toStdString();
  }
}

TEST_F(MediaPlayerTest, CloseAndDestructionCloseTheDeviceAndLeaveTheDriveAlone) {
  player->Open();
  player->Play();
  player->Close();
  EXPECT_EQ(cd.OpenDevices(), 0);
  EXPECT_EQ(player->DeviceID(), 0);
  // Closing gives up the device but sends no stop, so the disc plays on. The same holds below when
  // the player is destroyed while still open.
  EXPECT_EQ(cd.drive().status.state, CdPlayState::kPlaying);

  player->Open();
  player.reset();
  EXPECT_EQ(cd.OpenDevices(), 0);
  EXPECT_EQ(cd.drive().log.back(), "close");
  EXPECT_EQ(cd.drive().status.state, CdPlayState::kPlaying);
}

}  // namespace
