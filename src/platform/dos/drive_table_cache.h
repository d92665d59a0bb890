#pragma once
// The drive table, kept between requests and made again only when what it is
// made from changed: the mount table (told by a host::MountTableWatch) or the block
// devices the machine has (a USB CD-ROM drive plugged in changes
// <sysRoot>/block, not the mounts). Letters stay as they were handed out.
#include <dirent.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/dos/drive_letters.h"
#include "platform/linux/mount_table_watch.h"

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
  std::string BlockDeviceNames();

  std::unique_ptr<host::MountTableWatch> mounts_;
  std::filesystem::path sysRoot_;
  DIR* blockDir_ = nullptr;  // kept open: listing it again is cheaper than opening it
  std::mutex mutex_;
  std::string mountText_;
  std::string blockNames_;
  std::shared_ptr<const DriveTable> table_;
};

}  // namespace dos
