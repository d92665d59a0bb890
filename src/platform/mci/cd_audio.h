#pragma once
// The CD audio device: a drive that plays the audio tracks of a disc through
// its own output, without the program handling any sound itself.
//
// A driver opens the machine's drive for one player; the device it hands out
// stays open until it is destroyed. Destroying a device sends nothing to the
// drive: a disc that plays goes on playing. The program's driver plays the
// machine's own drive (host_cd_audio.h); tests install a scripted driver with
// ScopedCdAudioDriver.
//
// Positions are frames of the disc's address space, 75 a second, counted from
// 00:00:00 (the first track usually starts at frame 150, two seconds in).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mci/mci_error.h"
#include "platform/rtl/backend_slot.h"

namespace mci {

inline constexpr uint32_t kFramesPerSecond = 75;

struct CdTrack {
  uint8_t number = 0;
  uint32_t startFrame = 0;
  bool audio = true;
};

// The disc's table of contents: its tracks in order and where the last ends.
struct CdToc {
  std::vector<CdTrack> tracks;
  uint32_t leadOutFrame = 0;
};

enum class CdPlayState { kStopped, kPlaying, kPaused };

struct CdStatus {
  CdPlayState state = CdPlayState::kStopped;
  uint32_t frame = 0;  // where the drive plays or stopped; 0 when it does not say
};

class CdAudioDevice {
 public:
  virtual ~CdAudioDevice() = default;
  virtual CdToc Toc() = 0;
  // Plays from `fromFrame` up to (not including) `toFrame`.
  virtual MCIERROR Play(uint32_t fromFrame, uint32_t toFrame) = 0;
  virtual MCIERROR Pause() = 0;
  virtual MCIERROR Resume() = 0;
  virtual MCIERROR Stop() = 0;
  virtual CdStatus Status() = 0;
};

class CdAudioDriver {
 public:
  virtual ~CdAudioDriver() = default;
  // Opens the drive and reads the disc's table of contents, waiting until it
  // has. Null, with the reason in `error`, when there is no drive, it cannot
  // be opened or it holds no readable disc.
  virtual std::unique_ptr<CdAudioDevice> Open(MCIERROR& error) = 0;
};

// The driver in use: the machine's drive unless a ScopedCdAudioDriver is active.
CdAudioDriver& CdAudio();

// Installs another driver for the guard's lifetime (tests).
class ScopedCdAudioDriver : public platform::ScopedBackend<CdAudioDriver> {
 public:
  using ScopedBackend::ScopedBackend;
};

}  // namespace mci
