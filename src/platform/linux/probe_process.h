#pragma once
// Calls that can hang for good, made by a small process of Kalimo's own
// (kalimo-probe) rather than by one of its threads.
//
// A thread asleep in a call to a file system or device that stopped
// answering cannot be woken or killed, and a process ends only when all its
// threads have: Kalimo would outlive its window by as long as the mount
// hangs. Here the thread that asks only waits on a socket, which exit ends
// at once; a probe stuck in a call is left behind when Kalimo ends, and ends
// itself when the call returns.
//
// The probe starts at the first request and serves each request on a thread
// of its own, so one stuck request holds up no other. Each request carries
// the socket its answer comes back on.
#include <sys/types.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/disk_geometry.h"
#include "platform/linux/file_system_space.h"
#include "platform/linux/probe_messages.h"
#include "platform/linux/volume_id.h"

namespace host {

class ProbeProcess {
 public:
  explicit ProbeProcess(std::filesystem::path program);
  // The probe ends when it sees the connection close (a stuck one once its
  // call returns); nothing waits for it.
  ~ProbeProcess();
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  struct Answer {
    std::string message;
    int descriptor = -1;  // one the probe sent along, owned by the answer
    Answer() = default;
    Answer(Answer&& other) noexcept;
    Answer& operator=(Answer&&) = delete;
    ~Answer();
  };
  // Sends `request` and waits for its answer for as long as it takes (the
  // caller bounds the wait: bounded_mount_calls.h); nothing when the probe
  // cannot be started or ends without answering. A probe that has ended is
  // started again.
  std::optional<Answer> Ask(const probe::Request& request);

  // Starts the probe now, where it has not started yet; a request would.
  void Start();

  // The probe's process id; 0 before the first request (for tests).
  pid_t Pid() const;

 private:
  bool StartLocked();
  bool SendLocked(const std::string& message, int replyEnd);

  const std::filesystem::path program_;
  mutable std::mutex mutex_;
  int control_ = -1;
  pid_t pid_ = 0;
  std::vector<pid_t> ended_;  // probes to reap
};

// The probe program: beside the running program, else in its libexec folder.
// Empty when there is none.
std::filesystem::path InstalledProbeProgram();

// The process's probe: the installed program, or the one a test names with
// UseProbeProgram. Null when there is none: the calls below are then made
// in this process.
ProbeProcess* ProcessProbe();
void UseProbeProgram(std::filesystem::path program);

// The calls, made by the process's probe (else here), in the form of the
// calls they stand for.
std::optional<FileSystemSpace> ProbedSpace(const std::string& path);  // as StatvfsSpace
int ProbedDirectoryOpen(const char* path);                            // as OpenDirectoryToEnter
std::optional<VolumeId> ProbedVolume(const std::string& device);
std::optional<Chs> ProbedGeometry(const std::string& device);

}  // namespace host
