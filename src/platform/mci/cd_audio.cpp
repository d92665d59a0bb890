#include "platform/mci/cd_audio.h"

#include <atomic>

#include "platform/mci/cd_audio_linux.h"

namespace mci {
namespace {

std::atomic<CdAudioDriver*> installed{nullptr};

}  // namespace

CdAudioDriver& CdAudio() {
  if (CdAudioDriver* driver = installed.load()) return *driver;
  return LinuxCdAudio();
}

ScopedCdAudioDriver::ScopedCdAudioDriver(CdAudioDriver& driver)
    : previous_(installed.exchange(&driver)) {}

ScopedCdAudioDriver::~ScopedCdAudioDriver() { installed.store(previous_); }

}  // namespace mci
