#pragma once
// The process's own mount table, /proc/self/mountinfo, read again only after
// the kernel signals a change.
//
// The file stays open. The kernel marks a mount-table file with POLLPRI and
// POLLERR once the mounts of its namespace changed after the last poll (any
// mount, unmount, move or remount), so a zero-timeout poll tells in a fraction
// of a microsecond whether the text has to be read again. Reading it costs
// tens of microseconds and grows with the number of mounts.
#include "platform/linux/mount_table_watch.h"

namespace host {

class MountTableWatchLinux : public MountTableWatch {
 public:
  MountTableWatchLinux();
  ~MountTableWatchLinux() override;
  MountTableWatchLinux(const MountTableWatchLinux&) = delete;
  MountTableWatchLinux& operator=(const MountTableWatchLinux&) = delete;

  std::optional<std::string> ReadIfChanged() override;

 private:
  bool Changed();
  std::optional<std::string> ReadWhole();

  int fd_ = -1;
  bool current_ = false;  // the last text read still stands unless the kernel says otherwise
};

}  // namespace host
