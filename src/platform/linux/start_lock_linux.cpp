#include "platform/linux/start_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace host {
namespace {

constexpr auto kRetryInterval = std::chrono::milliseconds(5);

}  // namespace

StartLock::StartLock(std::filesystem::path path) : path_(std::move(path)) {}

StartLock::~StartLock() { Unlock(); }

bool StartLock::TryLock(std::chrono::milliseconds timeout) {
  if (fd_ >= 0) return true;
  const char* path = path_.c_str();
  // Not through a link someone else put at the name, and not a file of
  // another user's: whoever owns it could hold the lock for ever.
  const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
    ::close(fd);
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return false;
    }
    std::this_thread::sleep_for(kRetryInterval);
  }
  fd_ = fd;
  return true;
}

void StartLock::Unlock() {
  if (fd_ < 0) return;
  // Closing the last descriptor of the file lets go of the lock.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace host
