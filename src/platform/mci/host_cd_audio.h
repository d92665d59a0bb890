#pragma once
// The CD audio device on the machine's own CD drive (the host's CdDrive,
// platform/linux/cd_drive.h): the device's commands as the drive's, and the
// drive's answers as the interface's error codes. Drives without their own
// audio output answer play requests with kUnsupportedFunction.
#include "platform/mci/cd_audio.h"

namespace mci {

class HostCdAudioDriver : public CdAudioDriver {
 public:
  std::unique_ptr<CdAudioDevice> Open(MCIERROR& error) override;
};

HostCdAudioDriver& HostCdAudio();

// The error code for one of the drive's return codes (host::CdDriverCode,
// libcdio's driver codes; 0 for success).
MCIERROR ErrorOfDriverCode(int driverCode);

}  // namespace mci
