#include "platform/linux/mount_table_watch_linux.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/kernel_files.h"
#include "platform/linux/mount_info.h"

namespace host {
namespace {

// The common types of a root file system by the magic number statfs gives.
std::string TypeOfMagic(unsigned long magic) {
  switch (magic) {
    case EXT4_SUPER_MAGIC:
      return "ext4";  // ext2 and ext3 share it
    case XFS_SUPER_MAGIC:
      return "xfs";
    case BTRFS_SUPER_MAGIC:
      return "btrfs";
    case TMPFS_MAGIC:
      return "tmpfs";
    case OVERLAYFS_SUPER_MAGIC:
      return "overlay";
    case F2FS_SUPER_MAGIC:
      return "f2fs";
    case SQUASHFS_MAGIC:
      return "squashfs";
    default:
      return "";
  }
}

// In a chroot the process's own table lacks "/": its device comes from
// stat, its type and source from the first process's table (outside the
// chroot, where it is readable), else from statfs.
std::string CompletedWithRoot(std::string text) {
  for (const MountEntry& mount : ParseMountInfo(text))
    if (mount.mountPoint == "/") return text;
  struct stat root {};
  if (stat("/", &root) != 0) return text;
  const std::string majorMinor =
      std::to_string(major(root.st_dev)) + ":" + std::to_string(minor(root.st_dev));
  const std::string wider = ReadKernelFile("/proc/1/mountinfo").value_or(std::string());
  struct statfs info {};
  const std::string fallback = statfs("/", &info) == 0 ? TypeOfMagic(info.f_type) : "";
  return WithRootMount(std::move(text), majorMinor, wider, fallback);
}

}  // namespace

MountTableWatchLinux::MountTableWatchLinux()
    : fd_(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {}

MountTableWatchLinux::~MountTableWatchLinux() {
  if (fd_ >= 0) close(fd_);
}

std::optional<std::string> MountTableWatchLinux::ReadIfChanged() {
  if (current_ && !Changed()) return std::nullopt;
  std::optional<std::string> text = ReadWhole();
  if (text) text = CompletedWithRoot(std::move(*text));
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
