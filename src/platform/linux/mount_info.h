#pragma once
// One line of /proc/<pid>/mountinfo.
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct MountEntry {
  int id = 0;
  int parentId = 0;
  std::string majorMinor;  // "8:1"
  std::string root;        // the directory of the file system mounted here ("/" unless bound)
  std::string mountPoint;
  std::string fsType;  // "ext4", "fuse.sshfs"
  std::string source;  // "/dev/sda1", "server:/export", "tmpfs"
};

// The entries in mount order; malformed lines are skipped, octal escapes
// (\040 for a space) are decoded.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// A process whose root is a directory rather than a mount point (a chroot)
// sees only the mounts below its root: its table has no line for "/". The
// table completed with one then, for the file system of "/" as its device
// number ("254:0", from stat) tells it; type and source come from a wider
// table that shows that device (another process's, outside the chroot), or
// else from `fallbackType`. A table that has "/" comes back as it is.
std::string WithRootMount(std::string table, const std::string& rootMajorMinor,
                          std::string_view widerTable, const std::string& fallbackType);

}  // namespace host
