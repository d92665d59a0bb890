#include "platform/mci/cd_audio.h"

#include "platform/mci/cd_audio_linux.h"

namespace mci {

CdAudioDriver& CdAudio() {
  return platform::BackendOr<CdAudioDriver>([]() -> CdAudioDriver& { return LinuxCdAudio(); });
}

}  // namespace mci
