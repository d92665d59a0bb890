#pragma once
// The drive table, kept between requests and made again only when what it is
// made from changed: the mount table (told by a host::MountTableWatch) or the block
// devices the machine has (a USB CD-ROM drive plugged in changes
// <sysRoot>/block, not the mounts). Letters stay as they were handed out.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/dos/drive_letters.h"

// The host's watch on the mount table and listing of the block devices
// (platform/linux/mount_table_watch.h, block_devices.h): only the cache's own
// file and whoever hands it a watch need their definitions.
namespace host {
class MountTableWatch;
class BlockDeviceNames;
}  // namespace host

namespace dos {

class DriveTableCache {
 public:
  DriveTableCache(std::unique_ptr<host::MountTableWatch> mounts, std::filesystem::path sysRoot);
  ~DriveTableCache();
  DriveTableCache(const DriveTableCache&) = delete;
  DriveTableCache& operator=(const DriveTableCache&) = delete;

  // The table as it stands now. The same object comes back for as long as
  // nothing changed; callers may keep it.
  std::shared_ptr<const DriveTable> Current();

 private:
  std::unique_ptr<host::MountTableWatch> mounts_;
  std::filesystem::path sysRoot_;
  std::unique_ptr<host::BlockDeviceNames> blockDevices_;
  std::mutex mutex_;
  std::string mountText_;
  std::string blockNames_;
  std::shared_ptr<const DriveTable> table_;
};

}  // namespace dos
