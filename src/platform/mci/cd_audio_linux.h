#pragma once
// The CD audio device on Linux: the first CD drive that libcdio finds, opened
// read-only, played through the CD-ROM audio ioctls (the drive's own audio
// output). Drives without that output answer play requests with
// kUnsupportedFunction.
#include "platform/mci/cd_audio.h"

namespace mci {

class LinuxCdAudioDriver : public CdAudioDriver {
 public:
  std::unique_ptr<CdAudioDevice> Open(MCIERROR& error) override;
};

LinuxCdAudioDriver& LinuxCdAudio();

// The error code for one of libcdio's driver return codes (0 for success).
MCIERROR ErrorOfDriverCode(int driverCode);

}  // namespace mci
