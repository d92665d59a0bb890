#pragma once
// A lock that lets processes started at one moment take turns, held with
// flock() on a file. The kernel lets go of it when its holder ends, however
// it ends, so a killed process leaves no lock that has to be judged stale;
// and nothing is written to the file, so taking the lock costs no wait for
// the disk where the folder is not in memory.
//
// The file stays behind after the lock is let go: removing it would let a
// process that opened it just before lock a file nobody else can find.
#include <chrono>
#include <filesystem>

namespace host {

class StartLock {
 public:
  explicit StartLock(std::filesystem::path path);
  ~StartLock();
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;

  // Waits up to `timeout` for the lock; false when it stayed taken, or the
  // file cannot be opened or belongs to another user.
  bool TryLock(std::chrono::milliseconds timeout);
  void Unlock();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace host
