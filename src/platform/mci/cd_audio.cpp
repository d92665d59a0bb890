/*
 * Resolves the CD driver in use, with the host's as fallback.
 */
#include "platform/mci/cd_audio.h"

#include "platform/mci/host_cd_audio.h"

namespace mci {

CdAudioDriver& CdAudio() {
  return platform::BackendOr<CdAudioDriver>([]() -> CdAudioDriver& { return HostCdAudio(); });
}

}  // namespace mci
