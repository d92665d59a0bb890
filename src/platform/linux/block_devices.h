#pragma once
// The block devices of the machine as a sysfs tree (normally /sys) describes
// them: the device and disk behind a mount, whether the disk is removable, a
// CD-ROM or a floppy drive, and the names of the block devices there are.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/mount_info.h"

namespace host {

// Where the kernel shows its devices.
inline constexpr char kSysfsRoot[] = "/sys";

struct BlockDevice {
  std::string device;  // kernel name of the block device ("sda1")
  std::string disk;    // kernel name of its whole disk ("sda")
  bool removable = false, cdrom = false, floppy = false;
};

// The block device behind a mount; nothing for a mount without one (a
// network, RAM or pseudo file system).
std::optional<BlockDevice> BlockDeviceOf(const std::filesystem::path& sysRoot,
                                         const MountEntry& mount);

// The floppy and CD-ROM drives the machine has, by disk name, mounted or not.
std::vector<BlockDevice> RemovableMediaDrives(const std::filesystem::path& sysRoot);

// The names in <sysRoot>/block, to tell when a block device came or went (a
// USB CD-ROM drive plugged in changes them, not the mounts).
class BlockDeviceNames {
 public:
  explicit BlockDeviceNames(std::filesystem::path sysRoot);
  ~BlockDeviceNames();
  BlockDeviceNames(const BlockDeviceNames&) = delete;
  BlockDeviceNames& operator=(const BlockDeviceNames&) = delete;

  // One name a line, in the directory's order; empty while there is no such
  // directory.
  std::string Read();

 private:
  struct OpenDirectory;

  std::filesystem::path sysRoot_;
  // Kept open: listing it again is cheaper than opening it.
  std::unique_ptr<OpenDirectory> blockDir_;
};

}  // namespace host
