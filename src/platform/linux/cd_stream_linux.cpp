#include "platform/linux/cd_stream.h"

#include <pulse/simple.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/linux/shared_library.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// Sound goes out in chunks of this many sectors (53 ms).
constexpr uint32_t kChunkFrames = 4;
// The worker keeps no more than about 160 ms written ahead of what is heard:
// enough to ride over a slow read, little enough that Play is heard at once
// (Pause and Stop flush what is written). It writes the next chunk once no
// more than kAheadFrames (107 ms) is left unheard, and waits for that where a
// command wakes it at once. The server's buffer has room for more, so that a
// write never waits for the server.
constexpr std::chrono::milliseconds kServerBuffer(400);
constexpr uint32_t kAheadFrames = 8;
constexpr uint32_t kBytesPerSecond = 44100 * 4;

uint32_t FramesOf(std::chrono::microseconds duration) {
  return static_cast<uint32_t>(duration.count() * 75 / 1'000'000);
}

// The functions of the sound server's simple client, from the library opened
// at the first play; none when it is missing.
struct PulseFunctions {
  decltype(&::pa_simple_new) pa_simple_new = nullptr;
  decltype(&::pa_simple_free) pa_simple_free = nullptr;
  decltype(&::pa_simple_write) pa_simple_write = nullptr;
  decltype(&::pa_simple_drain) pa_simple_drain = nullptr;
  decltype(&::pa_simple_flush) pa_simple_flush = nullptr;
  decltype(&::pa_simple_get_latency) pa_simple_get_latency = nullptr;
  bool complete = false;
};

const PulseFunctions& Pulse() {
  static const SharedLibrary library(KALIMO_LIBPULSE_SIMPLE);
  static const PulseFunctions pulse = [] {
    PulseFunctions p;
#define KALIMO_FIND(function) library.Find(#function, p.function)
    p.complete = KALIMO_FIND(pa_simple_new) && KALIMO_FIND(pa_simple_free) &&
                 KALIMO_FIND(pa_simple_write) && KALIMO_FIND(pa_simple_drain) &&
                 KALIMO_FIND(pa_simple_flush) && KALIMO_FIND(pa_simple_get_latency);
#undef KALIMO_FIND
    return p;
  }();
  return pulse;
}

class PulseOutput : public PcmOutput {
 public:
  explicit PulseOutput(pa_simple* stream) : stream_(stream) {}
  ~PulseOutput() override { Pulse().pa_simple_free(stream_); }

  bool Write(const uint8_t* data, std::size_t bytes) override {
    int error = 0;
    return Pulse().pa_simple_write(stream_, data, bytes, &error) == 0;
  }
  std::chrono::microseconds Latency() override {
    int error = 0;
    const pa_usec_t latency = Pulse().pa_simple_get_latency(stream_, &error);
    if (latency == static_cast<pa_usec_t>(-1)) return {};
    return std::chrono::microseconds(latency);
  }
  void Flush() override {
    int error = 0;
    Pulse().pa_simple_flush(stream_, &error);
  }
  void Drain() override {
    int error = 0;
    Pulse().pa_simple_drain(stream_, &error);
  }

 private:
  pa_simple* stream_;
};

}  // namespace

std::unique_ptr<PcmOutput> ConnectSoundServer() {
  if (!Pulse().complete) return nullptr;
  const pa_sample_spec format{PA_SAMPLE_S16LE, 44100, 2};
  const uint32_t chunk = kChunkFrames * kCdSectorBytes;
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<uint32_t>(-1);
  buffer.tlength = static_cast<uint32_t>(kBytesPerSecond * kServerBuffer.count() / 1000);
  // Sound starts as soon as one chunk is there, not once the buffer is full.
  buffer.prebuf = chunk;
  buffer.minreq = static_cast<uint32_t>(-1);
  buffer.fragsize = static_cast<uint32_t>(-1);
  int error = 0;
  pa_simple* stream = Pulse().pa_simple_new(nullptr, "Kalimo", PA_STREAM_PLAYBACK, nullptr,
                                            "CD audio", &format, nullptr, &buffer, &error);
  if (!stream) return nullptr;
  return std::make_unique<PulseOutput>(stream);
}

enum class Verb { kNone, kPlay, kPause, kResume, kStop, kQuit };

struct CdStreamPlayer::Shared {
  PcmOutputFactory connect;
  std::chrono::milliseconds answerWithin;
  std::chrono::milliseconds stallLimit;

  std::mutex mutex;
  std::condition_variable wake;      // the worker: a command, or sound to stream
  std::condition_variable answered;  // the commands: the worker carried one out
  // The command handed to the worker, and its answer.
  Verb verb = Verb::kNone;
  CdSectorReader nextReader;
  uint32_t nextFrom = 0, nextTo = 0;
  uint64_t posted = 0, done = 0;
  CdDriverCode answer = CdDriverCode::kSuccess;

  // What plays. Frames `segmentStart` to `next` have been written to the
  // stream; `heard` was heard at `heardAt`.
  CdDriveState state = CdDriveState::kStopped;
  uint32_t segmentStart = 0, next = 0, end = 0;
  uint32_t heard = 0;
  Clock::time_point heardAt;
  CdDriverCode failure = CdDriverCode::kSuccess;
  // The worker is in a read or write since `callSince`; `abandoned` when it
  // took so long that the play was stopped without it.
  bool inCall = false;
  bool abandoned = false;
  Clock::time_point callSince;

  // The worker's alone.
  std::unique_ptr<PcmOutput> output;
  CdSectorReader reader;

  // The frame heard by the latency the stream reported.
  void Heard(std::chrono::microseconds latency) {
    heard = std::max(segmentStart, next - std::min(next, FramesOf(latency)));
    heardAt = Clock::now();
  }

  // Carries out `command`; the lock is let go around the stream's calls.
  CdDriverCode Carry(Verb command, std::unique_lock<std::mutex>& lock) {
    switch (command) {
      case Verb::kPlay: {
        lock.unlock();
        if (output)
          output->Flush();
        else
          output = connect();
        lock.lock();
        if (!output) return CdDriverCode::kNoDriver;
        reader = std::move(nextReader);
        segmentStart = next = heard = nextFrom;
        end = nextTo;
        heardAt = Clock::now();
        state = CdDriveState::kPlaying;
        failure = CdDriverCode::kSuccess;
        return CdDriverCode::kSuccess;
      }
      case Verb::kPause:
        if (state != CdDriveState::kPlaying) return CdDriverCode::kSuccess;
        {
          lock.unlock();
          const auto latency = output->Latency();
          output->Flush();
          lock.lock();
          Heard(latency);
        }
        // What was flushed is written again on Resume.
        segmentStart = next = heard;
        state = CdDriveState::kPaused;
        return CdDriverCode::kSuccess;
      case Verb::kResume:
        if (state == CdDriveState::kPaused) {
          state = CdDriveState::kPlaying;
          heardAt = Clock::now();
        }
        return CdDriverCode::kSuccess;
      case Verb::kStop:
      case Verb::kQuit:
        if (state == CdDriveState::kStopped && !output) return CdDriverCode::kSuccess;
        {
          const bool playing = state == CdDriveState::kPlaying;
          lock.unlock();
          const auto latency = output ? output->Latency() : std::chrono::microseconds{};
          if (output) output->Flush();
          output.reset();
          lock.lock();
          if (playing) Heard(latency);
        }
        state = CdDriveState::kStopped;
        return CdDriverCode::kSuccess;
      case Verb::kNone:
        break;
    }
    return CdDriverCode::kError;
  }

  // Ends the play for a reason of its own: the stream is let go.
  void EndPlay(std::unique_lock<std::mutex>& lock, CdDriverCode why) {
    state = CdDriveState::kStopped;
    failure = why;
    lock.unlock();
    if (output && why != CdDriverCode::kSuccess) output->Flush();
    output.reset();
    lock.lock();
  }

  static void Work(std::shared_ptr<Shared> self) {
    Shared& s = *self;
    std::vector<uint8_t> buffer(kChunkFrames * kCdSectorBytes);
    std::unique_lock lock(s.mutex);
    while (true) {
      s.wake.wait(lock, [&] { return s.verb != Verb::kNone || s.state == CdDriveState::kPlaying; });
      if (s.verb != Verb::kNone) {
        const Verb command = s.verb;
        s.answer = s.Carry(command, lock);
        s.verb = Verb::kNone;
        s.done = s.posted;
        s.answered.notify_all();
        if (command == Verb::kQuit) return;
        continue;
      }
      if (s.next >= s.end) {
        // Everything is written: the play ends once it has been heard.
        s.inCall = true;
        s.callSince = Clock::now();
        lock.unlock();
        s.output->Drain();
        lock.lock();
        s.inCall = false;
        if (s.abandoned) {
          s.abandoned = false;
          s.EndPlay(lock, CdDriverCode::kError);
        } else if (s.verb == Verb::kNone && s.state == CdDriveState::kPlaying) {
          s.heard = s.end;
          s.EndPlay(lock, CdDriverCode::kSuccess);
        }
        continue;
      }
      // Far enough ahead: waits until the chunk fits, or a command comes.
      const auto now = Clock::now();
      const uint32_t heardNow = std::min(
          s.heard +
              FramesOf(std::chrono::duration_cast<std::chrono::microseconds>(now - s.heardAt)),
          s.next);
      if (s.next - heardNow > kAheadFrames) {
        const std::chrono::microseconds untilFits((s.next - heardNow - kAheadFrames) * 1'000'000 /
                                                  75);
        s.wake.wait_for(lock, untilFits,
                        [&] { return s.verb != Verb::kNone || s.state != CdDriveState::kPlaying; });
        continue;
      }
      const uint32_t frame = s.next;
      const uint32_t count = std::min(kChunkFrames, s.end - s.next);
      s.inCall = true;
      s.callSince = Clock::now();
      lock.unlock();
      CdDriverCode code = s.reader(frame, count, buffer.data());
      if (code == CdDriverCode::kSuccess &&
          !s.output->Write(buffer.data(), std::size_t(count) * kCdSectorBytes))
        code = CdDriverCode::kError;
      const auto latency =
          code == CdDriverCode::kSuccess ? s.output->Latency() : std::chrono::microseconds{};
      lock.lock();
      s.inCall = false;
      if (s.abandoned) {
        // Status gave the play up while this call hung.
        s.abandoned = false;
        s.EndPlay(lock, CdDriverCode::kError);
        continue;
      }
      if (code != CdDriverCode::kSuccess) {
        s.EndPlay(lock, code);
        continue;
      }
      // A command that came meanwhile (a new Play, Pause, Stop) finds the
      // frames written so far.
      s.next = frame + count;
      s.Heard(latency);
    }
  }
};

CdStreamPlayer::CdStreamPlayer(PcmOutputFactory connect, std::chrono::milliseconds answerWithin,
                               std::chrono::milliseconds stallLimit)
    : shared_(std::make_shared<Shared>()) {
  shared_->connect = std::move(connect);
  shared_->answerWithin = answerWithin;
  shared_->stallLimit = stallLimit;
  std::thread(Shared::Work, shared_).detach();
}

namespace {

// Hands `verb` to the worker and waits for its answer within the limit.
CdDriverCode Ask(CdStreamPlayer::Shared& s, Verb verb, CdSectorReader reader = {},
                 uint32_t from = 0, uint32_t to = 0);

}  // namespace

CdStreamPlayer::~CdStreamPlayer() { Ask(*shared_, Verb::kQuit); }

CdDriverCode CdStreamPlayer::Play(CdSectorReader reader, uint32_t fromFrame, uint32_t toFrame) {
  if (toFrame <= fromFrame || fromFrame < kCdPregapFrames) return CdDriverCode::kBadParameter;
  return Ask(*shared_, Verb::kPlay, std::move(reader), fromFrame, toFrame);
}

CdDriverCode CdStreamPlayer::Pause() { return Ask(*shared_, Verb::kPause); }
CdDriverCode CdStreamPlayer::Resume() { return Ask(*shared_, Verb::kResume); }
CdDriverCode CdStreamPlayer::Stop() { return Ask(*shared_, Verb::kStop); }

CdDriveStatus CdStreamPlayer::Status() {
  Shared& s = *shared_;
  std::lock_guard lock(s.mutex);
  const auto now = Clock::now();
  if (s.state == CdDriveState::kPlaying && s.inCall && now - s.callSince > s.stallLimit) {
    // The drive (or the server) stopped answering: the play ends here.
    s.state = CdDriveState::kStopped;
    s.failure = CdDriverCode::kError;
    s.abandoned = true;
  }
  CdDriveStatus status;
  status.state = s.state;
  status.frame = s.heard;
  status.failure = s.failure;
  if (s.state == CdDriveState::kPlaying) {
    // Heard since the stream last told its latency, up to what was written.
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(now - s.heardAt);
    status.frame = std::min(s.heard + FramesOf(since), std::max(s.heard, s.next));
  }
  return status;
}

bool CdStreamPlayer::Active() {
  std::lock_guard lock(shared_->mutex);
  return shared_->state != CdDriveState::kStopped;
}

namespace {

CdDriverCode Ask(CdStreamPlayer::Shared& s, Verb verb, CdSectorReader reader, uint32_t from,
                 uint32_t to) {
  std::unique_lock lock(s.mutex);
  const auto until = Clock::now() + s.answerWithin;
  // A command before this one the worker has not taken yet: it is in a call
  // that hangs, or just returning from one.
  if (!s.answered.wait_until(lock, until, [&] { return s.verb == Verb::kNone; }))
    return CdDriverCode::kError;
  s.verb = verb;
  s.nextReader = std::move(reader);
  s.nextFrom = from;
  s.nextTo = to;
  const uint64_t ticket = ++s.posted;
  s.wake.notify_one();
  if (!s.answered.wait_until(lock, until, [&] { return s.done >= ticket; }))
    return CdDriverCode::kError;
  return s.answer;
}

}  // namespace

CdStreamPlayer& ProcessCdStream() {
  // Never destroyed: the sound ends with the process.
  static CdStreamPlayer* const player = new CdStreamPlayer(ConnectSoundServer);
  return *player;
}

}  // namespace host
