#include "platform/linux/probe_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/linux/bounded_directory.h"
#include "platform/linux/bounded_space_query.h"
#include "platform/linux/probe_channel.h"

extern char** environ;

namespace host {
namespace fs = std::filesystem;
namespace {

constexpr int kProbeConnection = 3;  // where the probe finds its connection

// A pair of connected sequenced-packet sockets, close-on-exec.
bool SocketPair(int (&ends)[2]) {
  return socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) == 0;
}

// Copies what a probe writes to `said` onto the program's standard error
// until the probe has gone; the program's end ends it too.
void PassOnWhatItSays(int said) {
  try {
    std::thread([said] {
      char buffer[512];
      ssize_t got;
      while ((got = read(said, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0 && write(STDERR_FILENO, buffer, std::size_t(got)) < 0) break;
      close(said);
    }).detach();
  } catch (const std::system_error&) {
    close(said);  // the probe's messages are lost, nothing else
  }
}

std::mutex probeMutex;
fs::path probeProgram;
bool probeChosen = false;

}  // namespace

ProbeProcess::Answer::Answer(Answer&& other) noexcept
    : message(std::move(other.message)), descriptor(std::exchange(other.descriptor, -1)) {}

ProbeProcess::Answer::~Answer() {
  if (descriptor >= 0) close(descriptor);
}

ProbeProcess::ProbeProcess(fs::path program) : program_(std::move(program)) {}

ProbeProcess::~ProbeProcess() {
  if (control_ >= 0) close(control_);
}

pid_t ProbeProcess::Pid() const {
  std::lock_guard lock(mutex_);
  return pid_;
}

void ProbeProcess::Start() {
  std::lock_guard lock(mutex_);
  if (control_ < 0) StartLocked();
}

bool ProbeProcess::StartLocked() {
  for (auto it = ended_.begin(); it != ended_.end();)
    it = waitpid(*it, nullptr, WNOHANG) == 0 ? std::next(it) : ended_.erase(it);
  int ends[2];
  if (!SocketPair(ends)) return false;
  // The probe's end goes to descriptor 3; dup2 onto itself would keep it
  // close-on-exec, so it must start elsewhere.
  if (ends[1] == kProbeConnection) {
    const int moved = fcntl(ends[1], F_DUPFD_CLOEXEC, kProbeConnection + 1);
    close(ends[1]);
    ends[1] = moved;
  }
  // What the probe says (the loader's messages) reaches the program's
  // standard error through a pipe of the program's: a probe left behind in
  // a hung call must not keep the program's own standard error open, or
  // whoever reads it would wait for the probe too.
  int said[2] = {-1, -1};
  if (pipe2(said, O_CLOEXEC) != 0) {
    close(ends[0]);
    if (ends[1] >= 0) close(ends[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], kProbeConnection);
  posix_spawn_file_actions_adddup2(&actions, said[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, reset;
  sigemptyset(&none);
  sigemptyset(&reset);
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&reset, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &reset);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const std::string parent = std::to_string(getpid());
  const std::string name = program_.filename().string();
  char* arguments[] = {const_cast<char*>(name.c_str()), const_cast<char*>(parent.c_str()), nullptr};
  pid_t pid = 0;
  const int failed =
      ends[1] < 0 ? EBADF
                  : posix_spawn(&pid, program_.c_str(), &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (ends[1] >= 0) close(ends[1]);
  close(said[1]);
  if (failed) {
    close(ends[0]);
    close(said[0]);
    return false;
  }
  PassOnWhatItSays(said[0]);
  control_ = ends[0];
  pid_ = pid;
  return true;
}

bool ProbeProcess::SendLocked(const std::string& message, int replyEnd) {
  // A probe that has ended is found out by the send; one new start is tried.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (control_ < 0 && !StartLocked()) return false;
    if (probe::SendMessage(control_, message, replyEnd)) return true;
    // Gone, or not reading its requests: a probe that cannot serve is ended.
    // Only while it is an unreaped child of ours is its id surely still its.
    close(control_);
    control_ = -1;
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      ended_.push_back(pid_);
    }
    pid_ = 0;
  }
  return false;
}

std::optional<ProbeProcess::Answer> ProbeProcess::Ask(const probe::Request& request) {
  int ends[2];
  if (!SocketPair(ends)) return std::nullopt;
  bool sent;
  {
    std::lock_guard lock(mutex_);
    sent = SendLocked(probe::Encode(request), ends[1]);
  }
  // Only the probe holds the other end now: when it ends, so does the wait.
  close(ends[1]);
  Answer answer;
  std::optional<std::string> message;
  if (sent) message = probe::ReceiveMessage(ends[0], answer.descriptor);
  close(ends[0]);
  if (!message) return std::nullopt;
  answer.message = std::move(*message);
  return answer;
}

fs::path InstalledProbeProgram() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  for (const fs::path& candidate :
       {self.parent_path() / "kalimo-probe",
        (self.parent_path() / KALIMO_PROBE_DIR_FROM_PROGRAM / "kalimo-probe").lexically_normal()})
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  return {};
}

void UseProbeProgram(fs::path program) {
  std::lock_guard lock(probeMutex);
  probeProgram = std::move(program);
  probeChosen = true;
}

ProbeProcess* ProcessProbe() {
  static ProbeProcess* const probe = [] {
    std::lock_guard lock(probeMutex);
    const fs::path program = probeChosen ? probeProgram : InstalledProbeProgram();
    // Never destroyed: a call under way at exit may still use it.
    return program.empty() ? nullptr : new ProbeProcess(program);
  }();
  return probe;
}

int ProbedDirectoryOpen(const char* path) {
  ProbeProcess* probe = ProcessProbe();
  if (!probe) return OpenDirectoryToEnter(path);
  auto answer = probe->Ask({probe::Kind::kDirectory, path});
  if (!answer || answer->message != probe::kDone) return -1;
  return std::exchange(answer->descriptor, -1);
}

namespace {

// The probe's answer about a path (or /dev/<device>), or the call made here
// when there is no probe.
template <typename Value>
std::optional<Value> AskProbeOr(probe::Kind kind, const std::string& path,
                                std::optional<Value> (*here)(const std::string&),
                                std::optional<Value> (*decode)(std::string_view)) {
  if (path.empty()) return std::nullopt;
  ProbeProcess* probe = ProcessProbe();
  if (!probe) return here(path);
  const auto answer = probe->Ask({kind, path});
  return answer ? decode(answer->message) : std::nullopt;
}

}  // namespace

std::optional<FileSystemSpace> ProbedSpace(const std::string& path) {
  return AskProbeOr(probe::Kind::kSpace, path, StatvfsSpace, probe::DecodeSpace);
}

std::optional<VolumeId> ProbedVolume(const std::string& device) {
  return AskProbeOr(probe::Kind::kVolume, device, ProbeVolume, probe::DecodeVolumeId);
}

std::optional<Chs> ProbedGeometry(const std::string& device) {
  return AskProbeOr(probe::Kind::kGeometry, device, KernelGeometry, probe::DecodeGeometry);
}

}  // namespace host
