#pragma once
// A CD played digitally: a worker thread reads the disc's audio sectors and
// streams them to the desktop's sound server, for drives without an analogue
// output to the sound card (most drives of today, every USB drive).
//
// The player's commands (Play, Pause, Resume, Stop) change what plays at
// once and hand the stream's part (a flush, a new stretch) to the worker,
// which catches up between two chunks of sound (27 ms each, written as soon
// as the server has room). Only the first Play, which connects to the
// server, waits for the worker, at most `answerWithin`; a command that finds
// the worker still hanging in a read with the command before gives up after
// that too. The position reported is the frame being heard: the frames
// written less those still buffered in the server, by the stream's own
// latency. A read that fails, or one that has not returned after
// `stallLimit`, stops the play and the next status says so.
//
// Only the worker touches the sound stream; the stream is connected at Play
// and closed at Stop and at the end of the stretch played.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/linux/cd_drive.h"

namespace host {

// The bytes of one CD-DA sector: 588 stereo samples of 16 bits, 44.1 kHz.
inline constexpr std::size_t kCdSectorBytes = 2352;

// Reads `count` audio sectors from frame `frame` (of the disc's address
// space, as the player's positions) into `out`, kCdSectorBytes each.
using CdSectorReader = std::function<CdDriverCode(uint32_t frame, uint32_t count, uint8_t* out)>;

// A sound stream of CD audio: 16-bit little-endian stereo at 44.1 kHz.
class PcmOutput {
 public:
  virtual ~PcmOutput() = default;
  // Queues the bytes, waiting while the server's buffer is full; false when
  // the stream broke.
  virtual bool Write(const uint8_t* data, std::size_t bytes) = 0;
  // How long the sound written but not yet heard lasts.
  virtual std::chrono::microseconds Latency() = 0;
  // Drops what is queued and not yet heard.
  virtual void Flush() = 0;
  // Waits until everything queued has been heard.
  virtual void Drain() = 0;
};

// A new stream to the sound server; null when none is reachable.
using PcmOutputFactory = std::function<std::unique_ptr<PcmOutput>()>;

// A stream to the desktop's sound server (PulseAudio, or PipeWire's pulse
// interface), through its client library opened at first use; null when the
// library is missing or no server is reachable.
std::unique_ptr<PcmOutput> ConnectSoundServer();

class CdStreamPlayer {
 public:
  explicit CdStreamPlayer(PcmOutputFactory connect,
                          std::chrono::milliseconds answerWithin = std::chrono::milliseconds(400),
                          std::chrono::milliseconds stallLimit = std::chrono::seconds(4));
  // Stops the sound; a worker stuck in a read is left to end when it returns.
  ~CdStreamPlayer();
  CdStreamPlayer(const CdStreamPlayer&) = delete;
  CdStreamPlayer& operator=(const CdStreamPlayer&) = delete;

  // Plays from `fromFrame` up to (not including) `toFrame`, reading with
  // `reader`; kNoDriver when no sound server is reachable, kBadParameter for
  // an empty stretch or one that starts before kCdPregapFrames.
  CdDriverCode Play(CdSectorReader reader, uint32_t fromFrame, uint32_t toFrame);
  CdDriverCode Pause();
  CdDriverCode Resume();
  CdDriverCode Stop();
  CdDriveStatus Status();

  // Whether a play is under way or paused (a device opened again carries on
  // with it).
  bool Active();

  // The worker's state, shared with it: a worker stuck in a read outlives
  // the player.
  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

// The process's player, on the desktop's sound server.
CdStreamPlayer& ProcessCdStream();

}  // namespace host
