// The CD player end to end with real parts: a disc image of pure tones,
// played through the probe by the program's own drive class into a private
// sound server whose null sink is recorded, so what is checked is what a
// listener would hear. Skips where the sound server or its recorder is not
// installed.
//
// This binary holds only these tests: the probe takes the sound server's
// address from the environment it starts with, set here first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/cd_drive.h"
#include "platform/linux/probe_cd.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kRate = 44100;
constexpr uint32_t kTrackFrames = 3 * 75;
constexpr double kTones[] = {440.0, 1000.0, 1500.0};
constexpr double kAmplitude = 0.5;

// A program found on PATH; empty when there is none.
fs::path Program(const char* name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', at), folders.size());
    const fs::path candidate = fs::path(folders.substr(at, end - at)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return {};
}

// Three tracks of tones, raw CD audio (16-bit little-endian stereo) with
// its cue sheet.
fs::path MakeDiscImage(const fs::path& folder) {
  std::ofstream bin(folder / "tones.bin", std::ios::binary);
  std::ofstream cue(folder / "tones.cue");
  cue << "FILE \"tones.bin\" BINARY\n";
  for (int track = 0; track < 3; ++track) {
    cue << "  TRACK 0" << track + 1 << " AUDIO\n    INDEX 01 00:0" << track * 3 << ":00\n";
    const int samples = int(kTrackFrames) * 588;
    for (int i = 0; i < samples; ++i) {
      const double value =
          kAmplitude * 32767 * std::sin(2 * std::numbers::pi * kTones[track] * i / kRate);
      const int16_t sample = int16_t(std::lround(value));
      const char bytes[4] = {char(sample & 0xFF), char((sample >> 8) & 0xFF), char(sample & 0xFF),
                             char((sample >> 8) & 0xFF)};
      bin.write(bytes, 4);
    }
  }
  return folder / "tones.cue";
}

pid_t Spawn(const std::vector<std::string>& arguments, int stdoutTo = -1) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (stdoutTo >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutTo, STDOUT_FILENO);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : 0;
}

void End(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// The sink's monitor, recorded from the start: the left channel, and every
// 10 ms window's level and zero crossings, as they arrive.
class Recorder {
 public:
  static constexpr int kWindow = kRate / 100;

  // `latency`: how far behind the recorder may lag; a long one lets the sink
  // run ahead of what is heard, as it does for a desktop's own players.
  Recorder(const fs::path& parec, const std::string& server, int latency = 5) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    pid_ = Spawn(
        {parec.string(), "--server=" + server, "--device=kalimo.monitor", "--raw", "--format=s16le",
         "--rate=44100", "--channels=2", "--latency-msec=" + std::to_string(latency)},
        ends[1]);
    close(ends[1]);
    reader_ = std::thread([this, fd = ends[0]] { Read(fd); });
  }
  ~Recorder() {
    End(pid_);
    if (reader_.joinable()) reader_.join();
  }
  bool Started() const { return pid_ > 0; }

  // The number of windows recorded so far.
  std::size_t Now() {
    std::lock_guard lock(mutex_);
    return levels_.size();
  }

  // Waits (at most `limit`) for a window from `from` on whose level is above
  // (`loud`) or below the threshold; its index, or -1.
  long WaitForLevel(std::size_t from, bool loud, double threshold = 1000,
                    milliseconds limit = milliseconds(5000)) {
    std::unique_lock lock(mutex_);
    long found = -1;
    arrived_.wait_for(lock, limit, [&] {
      for (std::size_t i = from; i < levels_.size(); ++i)
        if ((levels_[i] > threshold) == loud) {
          found = long(i);
          return true;
        }
      return false;
    });
    return found;
  }

  // Waits until `count` windows from `from` on are in.
  bool WaitForWindows(std::size_t from, std::size_t count) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, milliseconds(5000),
                             [&] { return levels_.size() >= from + count; });
  }

  // The level (RMS) and frequency of `count` windows from `from` on: the
  // rising zero crossings, placed between their samples, over the time from
  // the first to the last.
  struct Figures {
    double level = 0;
    double frequency = 0;
  };
  Figures Measure(std::size_t from, std::size_t count) {
    std::lock_guard lock(mutex_);
    Figures figures;
    double sum = 0;
    int crossings = 0;
    double firstCrossing = 0, lastCrossing = 0;
    const std::size_t first = from * kWindow, last = (from + count) * kWindow;
    for (std::size_t i = first; i < last && i < samples_.size(); ++i) {
      sum += double(samples_[i]) * samples_[i];
      if (i > first && samples_[i - 1] < 0 && samples_[i] >= 0) {
        const double at = double(i - 1) + -samples_[i - 1] / double(samples_[i] - samples_[i - 1]);
        if (crossings++ == 0) firstCrossing = at;
        lastCrossing = at;
      }
    }
    figures.level = std::sqrt(sum / double(last - first));
    if (crossings > 1) figures.frequency = (crossings - 1) * kRate / (lastCrossing - firstCrossing);
    return figures;
  }

  // The frequency of the window `at`.
  double WindowFrequency(std::size_t at) { return Measure(at, 1).frequency; }

 private:
  void Read(int fd) {
    std::vector<int16_t> frame(2 * 1024);
    std::size_t pending = 0;
    while (true) {
      const ssize_t got =
          read(fd, reinterpret_cast<char*>(frame.data()) + pending, frame.size() * 2 - pending);
      if (got <= 0) break;
      pending += std::size_t(got);
      const std::size_t whole = pending / 4;
      std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < whole; ++i) samples_.push_back(frame[2 * i]);
      const std::size_t rest = pending % 4;
      std::memmove(frame.data(), reinterpret_cast<char*>(frame.data()) + whole * 4, rest);
      pending = rest;
      while ((levels_.size() + 1) * kWindow <= samples_.size()) {
        double sum = 0;
        for (std::size_t i = levels_.size() * kWindow; i < (levels_.size() + 1) * kWindow; ++i)
          sum += double(samples_[i]) * samples_[i];
        levels_.push_back(std::sqrt(sum / kWindow));
      }
      arrived_.notify_all();
    }
    close(fd);
  }

  pid_t pid_ = 0;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<int16_t> samples_;
  std::vector<double> levels_;
};

// A sound server of the test's own: a null sink and a socket in a temporary
// folder, no other modules, no auto-spawn, ended by the test.
class SoundServer {
 public:
  SoundServer(const fs::path& pulseaudio, const fs::path& folder)
      : socket_(folder / "native"), address_("unix:" + socket_.string()) {
    fs::create_directories(folder / "runtime");
    fs::create_directories(folder / "state");
    setenv("PULSE_RUNTIME_PATH", (folder / "runtime").c_str(), 1);
    setenv("PULSE_STATE_PATH", (folder / "state").c_str(), 1);
    pid_ = Spawn(
        {pulseaudio.string(), "--daemonize=no", "--exit-idle-time=-1", "-n", "--disallow-exit",
         "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr", "--log-level=error",
         "--load=module-null-sink sink_name=kalimo rate=44100 channels=2",
         "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_.string()});
  }
  ~SoundServer() { End(pid_); }

  const std::string& Address() const { return address_; }

  // Waits (at most ten seconds) until the server takes connections.
  bool Ready() {
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (pid_ > 0 && Clock::now() < until) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
        return false;
      }
      const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_.c_str());
      const bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      close(fd);
      if (up) return true;
      // The server binds its socket within milliseconds of starting.
      std::this_thread::sleep_for(milliseconds(5));
    }
    return false;
  }

 private:
  pid_t pid_ = 0;
  fs::path socket_;
  std::string address_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

class CdPlaybackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pulseaudio_ = Program("pulseaudio");
    parec_ = Program("parec");
    if (pulseaudio_.empty() || parec_.empty()) return;
    // Short: the server's socket path must fit a socket address.
    std::string name = (fs::temp_directory_path() / "kcd.XXXXXX").string();
    if (!mkdtemp(name.data())) return;
    folder_ = name;
    // The client's and the server's settings and cookie stay in the folder.
    fs::create_directories(folder_ / "home");
    setenv("HOME", (folder_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder_ / "home").c_str(), 1);
    server_ = new SoundServer(pulseaudio_, folder_);
    // The probe starts later, with this in its environment.
    setenv("PULSE_SERVER", server_->Address().c_str(), 1);
    setenv("KALIMO_CD_DEVICE", MakeDiscImage(folder_).c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  void SetUp() override {
    if (pulseaudio_.empty() || parec_.empty() || folder_.empty())
      GTEST_SKIP() << "the sound server (pulseaudio) or its recorder (parec) is not installed";
    ASSERT_TRUE(server_->Ready()) << "the private sound server did not start";
  }

  static inline fs::path pulseaudio_, parec_, folder_;
  static inline SoundServer* server_ = nullptr;
};

TEST_F(CdPlaybackTest, TracksOfTheImageAreHeardAndFollowTheButtons) {
  Recorder recorder(parec_, server_->Address());
  ASSERT_TRUE(recorder.Started());
  // The monitor sends silence from the start.
  ASSERT_GE(recorder.WaitForLevel(0, false), 0);

  host::CdOpenFailure failure = host::CdOpenFailure::kCannotOpen;
  std::unique_ptr<host::CdDrive> drive = host::ProbedCdDrives().Open(failure);
  ASSERT_EQ(failure, host::CdOpenFailure::kNone);
  ASSERT_TRUE(drive);
  const host::CdTableOfContents toc = drive->Toc();
  ASSERT_EQ(toc.tracks.size(), 3u);
  const uint32_t start[] = {toc.tracks[0].startFrame, toc.tracks[1].startFrame,
                            toc.tracks[2].startFrame};
  EXPECT_EQ(start[1] - start[0], kTrackFrames);
  EXPECT_EQ(toc.leadOutFrame - start[2], kTrackFrames);

  // Plays `track` (0-based) from its start and measures a third of a second
  // of it once it is heard.
  auto playAndMeasure = [&](int track) {
    const std::size_t from = recorder.Now();
    EXPECT_EQ(drive->Play(start[track], track < 2 ? start[track + 1] : toc.leadOutFrame),
              host::CdDriverCode::kSuccess);
    // Skips the first windows: the one where the sound starts is partial.
    const long heard = recorder.WaitForLevel(from, true);
    EXPECT_GE(heard, 0) << "track " << track + 1 << " is not heard";
    recorder.WaitForWindows(std::size_t(heard) + 3, 33);
    return recorder.Measure(std::size_t(heard) + 3, 33);
  };
  auto stopAndWait = [&] {
    const std::size_t from = recorder.Now();
    EXPECT_EQ(drive->Stop(), host::CdDriverCode::kSuccess);
    EXPECT_GE(recorder.WaitForLevel(from, false), 0);
  };

  const double expectedLevel = kAmplitude * 32767 / std::sqrt(2.0);
  for (int track : {0, 1}) {
    const auto figures = playAndMeasure(track);
    std::cout << "track " << track + 1 << ": " << figures.frequency << " Hz, level "
              << figures.level << "\n";
    EXPECT_NEAR(figures.frequency, kTones[track], kTones[track] * 0.02);
    EXPECT_NEAR(figures.level, expectedLevel, expectedLevel * 0.1);
    if (track == 0) stopAndWait();
  }
  // Track 2 plays: the position is in it.
  host::CdDriveStatus status = drive->Status();
  EXPECT_EQ(status.state, host::CdDriveState::kPlaying);
  EXPECT_GT(status.frame, start[1]);
  EXPECT_LT(status.frame, start[2]);

  // Pause: silence, and the position holds.
  std::size_t from = recorder.Now();
  ASSERT_EQ(drive->Pause(), host::CdDriverCode::kSuccess);
  const long silent = recorder.WaitForLevel(from, false);
  ASSERT_GE(silent, 0) << "Pause did not silence the track";
  recorder.WaitForWindows(std::size_t(silent) + 1, 20);
  const auto paused = recorder.Measure(std::size_t(silent) + 1, 20);
  std::cout << "paused: level " << paused.level << "\n";
  EXPECT_LT(paused.level, 1.0);
  status = drive->Status();
  EXPECT_EQ(status.state, host::CdDriveState::kPaused);
  EXPECT_EQ(drive->Status().frame, status.frame);
  EXPECT_GT(status.frame, start[1]);

  // Resume: the same tone again.
  from = recorder.Now();
  ASSERT_EQ(drive->Resume(), host::CdDriverCode::kSuccess);
  const long again = recorder.WaitForLevel(from, true);
  ASSERT_GE(again, 0) << "Resume did not bring the sound back";
  recorder.WaitForWindows(std::size_t(again) + 3, 20);
  EXPECT_NEAR(recorder.Measure(std::size_t(again) + 3, 20).frequency, kTones[1], 20);
  EXPECT_EQ(drive->Status().state, host::CdDriveState::kPlaying);

  // Next: the third track's tone, without stopping first.
  from = recorder.Now();
  ASSERT_EQ(drive->Play(start[2], toc.leadOutFrame), host::CdDriverCode::kSuccess);
  std::size_t at = from;
  const auto until = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < until && recorder.WaitForWindows(at, 1) &&
         std::abs(recorder.WindowFrequency(at) - kTones[2]) > 150)
    ++at;
  recorder.WaitForWindows(at + 3, 33);
  const auto next = recorder.Measure(at + 3, 33);
  std::cout << "track 3: " << next.frequency << " Hz, level " << next.level << "\n";
  EXPECT_NEAR(next.frequency, kTones[2], kTones[2] * 0.02);
  EXPECT_GE(drive->Status().frame, start[2]);

  // Stop: silence, and stopped.
  stopAndWait();
  EXPECT_EQ(drive->Status().state, host::CdDriveState::kStopped);

  // A stretch that ends is stopped once it has been heard.
  from = recorder.Now();
  ASSERT_EQ(drive->Play(toc.leadOutFrame - 15, toc.leadOutFrame), host::CdDriverCode::kSuccess);
  const long shortSound = recorder.WaitForLevel(from, true);
  ASSERT_GE(shortSound, 0);
  ASSERT_GE(recorder.WaitForLevel(std::size_t(shortSound), false), 0);
  status = drive->Status();
  const auto statusUntil = Clock::now() + std::chrono::seconds(2);
  while (status.state != host::CdDriveState::kStopped && Clock::now() < statusUntil) {
    recorder.WaitForWindows(recorder.Now(), 1);
    status = drive->Status();
  }
  EXPECT_EQ(status.state, host::CdDriveState::kStopped);
  EXPECT_EQ(status.frame, toc.leadOutFrame);
  EXPECT_EQ(status.failure, host::CdDriverCode::kSuccess);

  // The delays a listener notices, as the recorder hears them (its own
  // buffering included).
  std::vector<double> toSound, toSilence, playCall, pauseCall;
  auto since = [](Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  for (int i = 0; i < 10; ++i) {
    from = recorder.Now();
    auto t0 = Clock::now();
    ASSERT_EQ(drive->Play(start[1], start[2]), host::CdDriverCode::kSuccess);
    playCall.push_back(since(t0));
    ASSERT_GE(recorder.WaitForLevel(from, true), 0);
    toSound.push_back(since(t0));
    recorder.WaitForWindows(recorder.Now(), 5);
    from = recorder.Now();
    t0 = Clock::now();
    ASSERT_EQ(drive->Pause(), host::CdDriverCode::kSuccess);
    pauseCall.push_back(since(t0));
    ASSERT_GE(recorder.WaitForLevel(from, false), 0);
    toSilence.push_back(since(t0));
  }
  std::cout << "Play to sound: median " << Median(toSound) << " ms; Pause to silence: median "
            << Median(toSilence) << " ms (the calls themselves: Play " << Median(playCall)
            << " ms, Pause " << Median(pauseCall) << " ms)\n";
  EXPECT_EQ(drive->Stop(), host::CdDriverCode::kSuccess);
}

TEST_F(CdPlaybackTest, OpeningAgainCarriesOnWithTheSound) {
  Recorder recorder(parec_, server_->Address(), 250);
  ASSERT_TRUE(recorder.Started());
  host::CdOpenFailure failure = host::CdOpenFailure::kCannotOpen;
  std::unique_ptr<host::CdDrive> drive = host::ProbedCdDrives().Open(failure);
  ASSERT_TRUE(drive);
  const host::CdTableOfContents toc = drive->Toc();
  const std::size_t from = recorder.Now();
  ASSERT_EQ(drive->Play(toc.tracks[0].startFrame, toc.leadOutFrame), host::CdDriverCode::kSuccess);
  ASSERT_GE(recorder.WaitForLevel(from, true), 0);
  // "CD On" again: the device closes and opens; the disc plays on.
  drive.reset();
  drive = host::ProbedCdDrives().Open(failure);
  ASSERT_TRUE(drive);
  EXPECT_EQ(drive->Status().state, host::CdDriveState::kPlaying);
  // The sound goes on, without a gap, for over a second.
  const std::size_t later = recorder.Now();
  ASSERT_TRUE(recorder.WaitForWindows(later, 120));
  for (std::size_t at = later; at < later + 120; at += 5)
    EXPECT_GT(recorder.Measure(at, 5).level, 10000) << "a gap " << (at - later) * 10 << " ms in";
  // And the new device commands it.
  EXPECT_EQ(drive->Stop(), host::CdDriverCode::kSuccess);
  EXPECT_GE(recorder.WaitForLevel(recorder.Now(), false), 0);
}

TEST(CdPlaybackFallbackTest, WithoutASoundServerTheDriveItselfPlaysAndStderrSaysSo) {
  // In this process, against a server that is not there.
  const char* before = std::getenv("PULSE_SERVER");
  const std::string saved = before ? before : "";
  setenv("PULSE_SERVER", "unix:/nonexistent/kalimo-test/native", 1);
  const fs::path folder = fs::temp_directory_path() / ("kcdf." + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string image = MakeDiscImage(folder).string();
  host::CdOpenFailure failure = host::CdOpenFailure::kCannotOpen;
  std::unique_ptr<host::CdDrive> drive = host::OpenCdDevice(image, failure);
  ASSERT_TRUE(drive);
  testing::internal::CaptureStderr();
  const uint32_t first = drive->Toc().tracks[0].startFrame;
  // An image has no audio output of its own: the drive's answer, as before.
  const host::CdDriverCode code = drive->Play(first, first + 75);
  drive->Play(first, first + 75);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(code, host::CdDriverCode::kSuccess);
  EXPECT_NE(code, host::CdDriverCode::kNoDriver);
  EXPECT_NE(said.find("no sound server"), std::string::npos) << said;
  EXPECT_EQ(said.find("no sound server"), said.rfind("no sound server")) << "said twice: " << said;
  std::cout << "stderr: " << said;
  drive.reset();
  fs::remove_all(folder);
  if (before)
    setenv("PULSE_SERVER", saved.c_str(), 1);
  else
    unsetenv("PULSE_SERVER");
}

}  // namespace
