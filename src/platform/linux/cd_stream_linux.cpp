#include "platform/linux/cd_stream.h"

#include <pulse/simple.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/linux/shared_library.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// Sound goes out in chunks of this many sectors (27 ms): the server takes a
// chunk once it has room for it, and a command waits for at most one chunk's
// write.
constexpr uint32_t kChunkFrames = 2;
// The server buffers about this much ahead of what is heard: enough to ride
// over a slow read, little enough that Pause and Play answer at once.
constexpr std::chrono::milliseconds kServerBuffer(200);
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

enum class Verb { kNone, kPlay, kPause, kStop, kQuit };

struct CdStreamPlayer::Shared {
  PcmOutputFactory connect;
  std::chrono::milliseconds answerWithin;
  std::chrono::milliseconds stallLimit;

  std::mutex mutex;
  std::condition_variable wake;      // the worker: a command, or sound to stream
  std::condition_variable answered;  // the commands: the worker took or carried one out
  // The command handed to the worker, its arguments and its answer.
  Verb verb = Verb::kNone;
  CdSectorReader nextReader;
  uint32_t nextFrom = 0, nextTo = 0;
  uint64_t posted = 0, done = 0;
  CdDriverCode answer = CdDriverCode::kSuccess;
  // The worker holds a stream to the server: a command then changes what
  // plays at once, and the worker catches up with the stream.
  bool connected = false;

  // What plays, as the commands left it. Frames `segmentStart` to `next`
  // have been written to the stream; `heard` was heard at `heardAt`.
  // `generation` counts the commands that moved the play: what the worker
  // wrote for an older one is not counted.
  CdDriveState state = CdDriveState::kStopped;
  uint32_t segmentStart = 0, next = 0, end = 0;
  uint32_t heard = 0;
  Clock::time_point heardAt;
  CdDriverCode failure = CdDriverCode::kSuccess;
  uint64_t generation = 0;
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

  // The frame heard now: since the stream last told its latency, up to what
  // was written.
  uint32_t HeardNow(Clock::time_point now) const {
    if (state != CdDriveState::kPlaying) return heard;
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(now - heardAt);
    return std::min(heard + FramesOf(since), std::max(heard, next));
  }

  void StartAt(uint32_t from, uint32_t to) {
    segmentStart = next = heard = from;
    end = to;
    heardAt = Clock::now();
    state = CdDriveState::kPlaying;
    failure = CdDriverCode::kSuccess;
    ++generation;
  }

  // Carries out the stream's part of `command` (taken from the slot with its
  // arguments); the lock is let go around the stream's calls. A command that
  // came meanwhile shows in `generation`: what it set stays.
  CdDriverCode Carry(Verb command, CdSectorReader newReader, uint32_t from, uint32_t to,
                     std::unique_lock<std::mutex>& lock) {
    const uint64_t generationTaken = generation;
    switch (command) {
      case Verb::kPlay: {
        const bool fresh = !output;
        lock.unlock();
        if (output)
          output->Flush();
        else
          output = connect();
        lock.lock();
        if (!output) {
          if (generation != generationTaken || state == CdDriveState::kPlaying) {
            state = CdDriveState::kStopped;
            failure = CdDriverCode::kNoDriver;
          }
          return CdDriverCode::kNoDriver;
        }
        connected = true;
        reader = std::move(newReader);
        // A play that waited for the connection starts here.
        if (fresh && generation == generationTaken) StartAt(from, to);
        return CdDriverCode::kSuccess;
      }
      case Verb::kPause:
        lock.unlock();
        if (output) output->Flush();
        lock.lock();
        // What was flushed is written again on Resume, from the frame heard
        // when Pause came.
        if (generation == generationTaken) segmentStart = next = heard;
        return CdDriverCode::kSuccess;
      case Verb::kStop:
      case Verb::kQuit:
        connected = false;
        lock.unlock();
        if (output) output->Flush();
        output.reset();
        lock.lock();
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
    connected = false;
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
      s.wake.wait(lock, [&] {
        return s.verb != Verb::kNone || (s.state == CdDriveState::kPlaying && s.output);
      });
      if (s.verb != Verb::kNone) {
        // Taken: the slot is free for the next command at once.
        const Verb command = s.verb;
        const uint64_t ticket = s.posted;
        CdSectorReader newReader = std::move(s.nextReader);
        s.verb = Verb::kNone;
        s.answered.notify_all();
        const CdDriverCode answer =
            s.Carry(command, std::move(newReader), s.nextFrom, s.nextTo, lock);
        s.answer = answer;
        s.done = ticket;
        s.answered.notify_all();
        if (command == Verb::kQuit) return;
        continue;
      }
      const uint64_t generation = s.generation;
      if (s.next >= s.end) {
        // Everything is written: the play ends once it has been heard.
        s.inCall = true;
        s.callSince = Clock::now();
        lock.unlock();
        s.output->Drain();
        lock.lock();
        s.inCall = false;
        const bool abandoned = std::exchange(s.abandoned, false);
        if (generation != s.generation) continue;
        if (abandoned)
          s.EndPlay(lock, CdDriverCode::kError);
        else if (s.state == CdDriveState::kPlaying) {
          s.heard = s.end;
          s.EndPlay(lock, CdDriverCode::kSuccess);
        }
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
      const bool abandoned = std::exchange(s.abandoned, false);
      // A command moved the play meanwhile (a new Play, Pause, Stop): what
      // was written is flushed, and the command set the frames.
      if (generation != s.generation) continue;
      if (abandoned) {
        // Status gave the play up while this call hung.
        s.EndPlay(lock, CdDriverCode::kError);
        continue;
      }
      if (code != CdDriverCode::kSuccess) {
        s.EndPlay(lock, code);
        continue;
      }
      s.next = frame + count;
      if (s.state == CdDriveState::kPlaying) s.Heard(latency);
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

using Lock = std::unique_lock<std::mutex>;

// Waits (until `until`) for the worker to take the command before this one;
// false when it does not: it hangs in a call.
bool SlotFree(CdStreamPlayer::Shared& s, Lock& lock, Clock::time_point until) {
  return s.answered.wait_until(lock, until, [&] { return s.verb == Verb::kNone; });
}

uint64_t Post(CdStreamPlayer::Shared& s, Verb verb) {
  s.verb = verb;
  s.wake.notify_one();
  return ++s.posted;
}

// Pause and Stop: what has been heard so far stays the position, the worker
// drops the sound of the play it was on and is told what to do.
CdDriverCode Halt(CdStreamPlayer::Shared& s, Lock& lock, CdDriveState state, Verb verb) {
  if (!SlotFree(s, lock, Clock::now() + s.answerWithin)) return CdDriverCode::kError;
  s.heard = s.HeardNow(Clock::now());
  s.state = state;
  ++s.generation;
  Post(s, verb);
  return CdDriverCode::kSuccess;
}

CdDriverCode AwaitAnswer(CdStreamPlayer::Shared& s, Lock& lock, uint64_t ticket,
                         Clock::time_point until) {
  if (!s.answered.wait_until(lock, until, [&] { return s.done >= ticket; }))
    return CdDriverCode::kError;
  return s.answer;
}

}  // namespace

CdStreamPlayer::~CdStreamPlayer() {
  Shared& s = *shared_;
  Lock lock(s.mutex);
  const auto until = Clock::now() + s.answerWithin;
  if (!SlotFree(s, lock, until)) return;
  AwaitAnswer(s, lock, Post(s, Verb::kQuit), until);
}

CdDriverCode CdStreamPlayer::Play(CdSectorReader reader, uint32_t fromFrame, uint32_t toFrame) {
  if (toFrame <= fromFrame || fromFrame < kCdPregapFrames) return CdDriverCode::kBadParameter;
  Shared& s = *shared_;
  Lock lock(s.mutex);
  const auto until = Clock::now() + s.answerWithin;
  if (!SlotFree(s, lock, until)) return CdDriverCode::kError;
  s.nextReader = std::move(reader);
  s.nextFrom = fromFrame;
  s.nextTo = toFrame;
  if (s.connected) {
    // The stream is there: the play moves now, the worker follows.
    s.StartAt(fromFrame, toFrame);
    Post(s, Verb::kPlay);
    return CdDriverCode::kSuccess;
  }
  // Whether the server answers is the answer.
  return AwaitAnswer(s, lock, Post(s, Verb::kPlay), until);
}

CdDriverCode CdStreamPlayer::Pause() {
  Shared& s = *shared_;
  Lock lock(s.mutex);
  if (s.state != CdDriveState::kPlaying) return CdDriverCode::kSuccess;
  return Halt(s, lock, CdDriveState::kPaused, Verb::kPause);
}

CdDriverCode CdStreamPlayer::Resume() {
  Shared& s = *shared_;
  Lock lock(s.mutex);
  if (s.state != CdDriveState::kPaused) return CdDriverCode::kSuccess;
  s.state = CdDriveState::kPlaying;
  s.heardAt = Clock::now();
  s.wake.notify_one();
  return CdDriverCode::kSuccess;
}

CdDriverCode CdStreamPlayer::Stop() {
  Shared& s = *shared_;
  Lock lock(s.mutex);
  if (s.state == CdDriveState::kStopped && !s.connected) return CdDriverCode::kSuccess;
  return Halt(s, lock, CdDriveState::kStopped, Verb::kStop);
}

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
  status.frame = s.HeardNow(now);
  status.failure = s.failure;
  return status;
}

bool CdStreamPlayer::Active() {
  std::lock_guard lock(shared_->mutex);
  return shared_->state != CdDriveState::kStopped;
}

CdStreamPlayer& ProcessCdStream() {
  // Never destroyed: the sound ends with the process.
  static CdStreamPlayer* const player = new CdStreamPlayer(ConnectSoundServer);
  return *player;
}

}  // namespace host
