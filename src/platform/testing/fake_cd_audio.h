#pragma once
// A scripted CD drive for tests.
//
//   FakeCdAudioDriver cd;                       // a disc of three audio tracks
//   cd.openError = mci::kDeviceNotReady;        // ... or no disc
//   mci::ScopedCdAudioDriver use(cd);
//
// The drive's state outlives the devices opened on it, as a real drive plays
// on after its device is closed. Every command reaches the drive's log as a
// line ("open", "play 150 30000", "pause", "resume", "stop", "close");
// Status() is not logged.
#include <memory>
#include <string>
#include <vector>

#include "platform/mci/cd_audio.h"

class FakeCdAudioDriver : public mci::CdAudioDriver {
 public:
  struct Drive {
    mci::CdStatus status;
    // What the next play, pause, resume or stop answers.
    mci::MCIERROR commandError = mci::kNoError;
    std::vector<std::string> log;
    int opens = 0;
    int closes = 0;
  };

  FakeCdAudioDriver();

  // Tracks of 60, 120 and 90 seconds from frame 150.
  static mci::CdToc ThreeTrackDisc();

  // What the next Open answers: a device over `toc`, or this error.
  mci::MCIERROR openError = mci::kNoError;
  mci::CdToc toc = ThreeTrackDisc();

  Drive& drive() { return *drive_; }
  int OpenDevices() const { return drive_->opens - drive_->closes; }

  std::unique_ptr<mci::CdAudioDevice> Open(mci::MCIERROR& error) override;

 private:
  std::shared_ptr<Drive> drive_;
};
