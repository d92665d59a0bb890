#pragma once
// The drive table, kept between requests and made again only when what it is
// made from changed: the mount table or the block devices the machine has (a
// USB CD-ROM drive plugged in changes <sysRoot>/block, not the mounts).
// Letters stay as they were handed out.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/dos/drive_letters.h"

namespace dos {

// What the table is made from, as the host tells it.
struct DriveTableSources {
  // The mount table's text (mountinfo format) when it may have changed since
  // the last call, always on the first; nothing while it stands.
  std::function<std::optional<std::string>()> mountsIfChanged;
  // The names of the block devices, one a line.
  std::function<std::string()> blockDeviceNames;
  std::filesystem::path sysRoot;
};

// The sources of this process: its own mount table and the kernel's sysfs.
DriveTableSources ProcessDriveTableSources();

class DriveTableCache {
 public:
  explicit DriveTableCache(DriveTableSources sources);
  ~DriveTableCache();
  DriveTableCache(const DriveTableCache&) = delete;
  DriveTableCache& operator=(const DriveTableCache&) = delete;

  // The table as it stands now. The same object comes back for as long as
  // nothing changed; callers may keep it.
  std::shared_ptr<const DriveTable> Current();

 private:
  DriveTableSources sources_;
  std::mutex mutex_;
  std::string mountText_;
  std::string blockNames_;
  std::shared_ptr<const DriveTable> table_;
};

}  // namespace dos
