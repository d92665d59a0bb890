/*
 * Adapts the host's CdDrive to the CdAudioDevice interface. Open asks the host for a drive, copies
 * its table of contents into a CdToc and wraps both in a HostCdAudioDevice, which forwards each
 * command and translates the answer. Failures to open and failures of commands have separate
 * translations, ErrorOfOpenFailure and ErrorOfDriverCode.
 */
#include "platform/mci/host_cd_audio.h"

#include "platform/linux/cd_drive.h"

namespace mci {
namespace {

// Goes through int because the public function takes the plain number and casts it back to the
// enum.
MCIERROR ErrorOf(host::CdDriverCode code) { return ErrorOfDriverCode(static_cast<int>(code)); }

class HostCdAudioDevice : public CdAudioDevice {
 public:
  HostCdAudioDevice(std::unique_ptr<host::CdDrive> drive, CdToc toc)
      : drive_(std::move(drive)), toc_(std::move(toc)) {}

  // A copy of the table taken at Open; the drive is not asked again.
  CdToc Toc() override { return toc_; }

  MCIERROR Play(uint32_t fromFrame, uint32_t toFrame) override {
    return ErrorOf(drive_->Play(fromFrame, toFrame));
  }

  MCIERROR Pause() override { return ErrorOf(drive_->Pause()); }
  MCIERROR Resume() override { return ErrorOf(drive_->Resume()); }
  MCIERROR Stop() override { return ErrorOf(drive_->Stop()); }

  CdStatus Status() override {
    const host::CdDriveStatus drive = drive_->Status();
    CdStatus status;
    status.frame = drive.frame;
    // Any other drive state stays at the default, kStopped.
    if (drive.state == host::CdDriveState::kPlaying)
      status.state = CdPlayState::kPlaying;
    else if (drive.state == host::CdDriveState::kPaused)
      status.state = CdPlayState::kPaused;
    return status;
  }

 private:
  std::unique_ptr<host::CdDrive> drive_;
  CdToc toc_;
};

CdToc TocOf(const host::CdTableOfContents& disc) {
  CdToc toc;
  for (const host::CdDiscTrack& track : disc.tracks)
    toc.tracks.push_back({track.number, track.startFrame, track.audio});
  toc.leadOutFrame = disc.leadOutFrame;
  return toc;
}

// The error code for a drive that could not be opened.
MCIERROR ErrorOfOpenFailure(host::CdOpenFailure failure) {
  switch (failure) {
    case host::CdOpenFailure::kNoDrive:
      return kDeviceNotInstalled;
    case host::CdOpenFailure::kNoDisc:
      return kDeviceNotReady;
    case host::CdOpenFailure::kNoLibrary:
      return kCdLibraryMissing;
    // Also covers kNone, the value Open starts with, should no drive come back and no reason be
    // set.
    default:
      return kCannotLoadDriver;
  }
}

}  // namespace

MCIERROR ErrorOfDriverCode(int driverCode) {
  switch (static_cast<host::CdDriverCode>(driverCode)) {
    case host::CdDriverCode::kSuccess:
      return kNoError;
    case host::CdDriverCode::kUnsupported:
    case host::CdDriverCode::kNoDriver:
      return kUnsupportedFunction;
    case host::CdDriverCode::kBadParameter:
      return kOutOfRange;
    case host::CdDriverCode::kUninitialised:
      return kInvalidDeviceId;
    default:
      return kHardware;
  }
}

std::unique_ptr<CdAudioDevice> HostCdAudioDriver::Open(MCIERROR& error) {
  host::CdOpenFailure failure = host::CdOpenFailure::kNone;
  std::unique_ptr<host::CdDrive> drive = host::CdDrives().Open(failure);
  if (!drive) {
    error = ErrorOfOpenFailure(failure);
    return nullptr;
  }
  error = kNoError;
  // Has to happen before the drive is moved into the device, as `drive` is null afterwards.
  CdToc toc = TocOf(drive->Toc());
  return std::make_unique<HostCdAudioDevice>(std::move(drive), std::move(toc));
}

HostCdAudioDriver& HostCdAudio() {
  static HostCdAudioDriver driver;
  return driver;
}

}  // namespace mci
