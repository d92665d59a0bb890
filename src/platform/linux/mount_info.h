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

}  // namespace host
