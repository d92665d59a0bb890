#include "platform/linux/mount_table_watch_linux.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace host {

MountTableWatchLinux::MountTableWatchLinux()
    : fd_(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {}

MountTableWatchLinux::~MountTableWatchLinux() {
  if (fd_ >= 0) close(fd_);
}

std::optional<std::string> MountTableWatchLinux::ReadIfChanged() {
  if (current_ && !Changed()) return std::nullopt;
  std::optional<std::string> text = ReadWhole();
  // A failed read tells nothing new: the last table stands, and the read is
  // tried again at the next call.
  current_ = text.has_value();
  return text;
}

bool MountTableWatchLinux::Changed() {
  pollfd watched{fd_, POLLPRI, 0};
  const int ready = poll(&watched, 1, 0);
  if (ready == 0) return false;
  // An interrupted poll, or one that cannot watch the file, says nothing:
  // read again rather than keep a table that may be stale.
  return ready < 0 || (watched.revents & (POLLPRI | POLLERR | POLLNVAL)) != 0;
}

std::optional<std::string> MountTableWatchLinux::ReadWhole() {
  if (fd_ < 0 || lseek(fd_, 0, SEEK_SET) != 0) return std::nullopt;
  std::string text;
  char chunk[16384];
  while (true) {
    const ssize_t got = read(fd_, chunk, sizeof chunk);
    if (got == 0) return text;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    text.append(chunk, std::size_t(got));
  }
}

std::unique_ptr<MountTableWatch> WatchProcessMountTable() {
  return std::make_unique<MountTableWatchLinux>();
}

}  // namespace host
