/*
 * Plays a CD drive whose log, status and counters live in one Drive, held by shared_ptr in the
 * driver and in each device it opens. Device commands run through Command, which logs the line,
 * then returns the scripted error or changes the status.
 */
#include "platform/testing/fake_cd_audio.h"

namespace {

using mci::CdPlayState;
using mci::MCIERROR;

class FakeCdAudioDevice : public mci::CdAudioDevice {
 public:
  FakeCdAudioDevice(std::shared_ptr<FakeCdAudioDriver::Drive> drive, mci::CdToc toc)
      : drive_(std::move(drive)), toc_(std::move(toc)) {}

  ~FakeCdAudioDevice() override {
    drive_->log.push_back("close");
    ++drive_->closes;
  }

  mci::CdToc Toc() override { return toc_; }

  MCIERROR Play(uint32_t fromFrame, uint32_t toFrame) override {
    return Command("play " + std::to_string(fromFrame) + " " + std::to_string(toFrame), [&] {
      // The end frame only goes into the log; the position stays at the start frame.
      drive_->status = {CdPlayState::kPlaying, fromFrame};
    });
  }

  MCIERROR Pause() override {
    return Command("pause", [&] {
      if (drive_->status.state == CdPlayState::kPlaying)
        drive_->status.state = CdPlayState::kPaused;
    });
  }

  MCIERROR Resume() override {
    return Command("resume", [&] {
      if (drive_->status.state == CdPlayState::kPaused)
        drive_->status.state = CdPlayState::kPlaying;
    });
  }

  MCIERROR Stop() override {
    return Command("stop", [&] { drive_->status.state = CdPlayState::kStopped; });
  }

  mci::CdStatus Status() override { return drive_->status; }

 private:
  template <typename Effect>
  MCIERROR Command(const std::string& line, Effect effect) {
    drive_->log.push_back(line);
    // A refused command is already in the log but leaves the status untouched.
    if (drive_->commandError != mci::kNoError) return drive_->commandError;
    effect();
    return mci::kNoError;
  }

  std::shared_ptr<FakeCdAudioDriver::Drive> drive_;
  mci::CdToc toc_;
};

}  // namespace

FakeCdAudioDriver::FakeCdAudioDriver() : drive_(std::make_shared<Drive>()) {}

mci::CdToc FakeCdAudioDriver::ThreeTrackDisc() {
  constexpr uint32_t kSecond = mci::kFramesPerSecond;
  // Each start adds the lengths before it: 60, then 60 + 120 = 180; the end at 270 leaves 90 for
  // the last track.
  return {{{1, 150, true}, {2, 150 + 60 * kSecond, true}, {3, 150 + 180 * kSecond, true}},
          150 + 270 * kSecond};
}

std::unique_ptr<mci::CdAudioDevice> FakeCdAudioDriver::Open(MCIERROR& error) {
  drive_->log.push_back("open");
  error = openError;
  if (error != mci::kNoError) return nullptr;
  // A failed open is logged but not counted, since no device will exist to count the close.
  ++drive_->opens;
  return std::make_unique<FakeCdAudioDevice>(drive_, toc);
}
