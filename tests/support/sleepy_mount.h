#pragma once
// A real FUSE file system whose requests take as long as a test tells them
// (tests/fixtures/sleepy_fs.py), mounted in a folder of the test's own.
// Needs root, /dev/fuse and the system's Python with its FUSE module; a test
// skips when Mount() says why it cannot.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/linux/mount_info.h"

namespace testing_support {

class SleepyMount {
 public:
  SleepyMount() = default;
  // Releases hung requests, unmounts (lazily, as a hung mount needs) and
  // ends the file system's process.
  ~SleepyMount();
  SleepyMount(const SleepyMount&) = delete;
  SleepyMount& operator=(const SleepyMount&) = delete;

  // Mounts at `mountPoint` (an empty folder) and waits until it is up;
  // nothing on success, else why it could not.
  std::optional<std::string> Mount(const std::filesystem::path& mountPoint);

  // "quick", "delay 0.3" or "hang" (sleepy_fs.py).
  void Tell(const std::string& command);
  // The next event the file system reports ("hung statfs /"), waiting at
  // most `patience`; empty when none came.
  std::string NextEvent(std::chrono::milliseconds patience = std::chrono::seconds(10));
  // Unmounts lazily now (the file system process stays, serving what is
  // under way).
  void Detach();

  // The mount's line in this process's mount table (the last one mounted at
  // its point); empty when it is not there.
  host::MountEntry Entry() const;
  const std::filesystem::path& MountPoint() const { return mountPoint_; }

 private:
  std::filesystem::path mountPoint_;
  pid_t server_ = 0;
  int commands_ = -1;
  int events_ = -1;
  std::string pending_;
  bool mounted_ = false;
};

// The wait status of `child` once it has ended, waiting at most `patience`
// (by its pidfd: woken by the end itself); nothing when it is still there.
std::optional<int> ExitStatusWithin(pid_t child, std::chrono::milliseconds patience);

}  // namespace testing_support
