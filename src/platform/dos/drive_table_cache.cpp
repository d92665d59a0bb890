/*
 * Rebuilds the drive table under a lock when the mount text or the block device names differ from
 * the remembered copies, and otherwise hands back the same shared object.
 */
#include "platform/dos/drive_table_cache.h"

#include "platform/linux/block_devices.h"
#include "platform/linux/mount_table_watch.h"

namespace dos {

DriveTableSources ProcessDriveTableSources() {
  std::shared_ptr<host::MountTableWatch> mounts = host::WatchProcessMountTable();
  auto blockDevices = std::make_shared<host::BlockDeviceNames>(host::kSysfsRoot);
  return {[mounts] { return mounts->ReadIfChanged(); },
          [blockDevices] { return blockDevices->Read(); }, host::kSysfsRoot};
}

DriveTableCache::DriveTableCache(DriveTableSources sources) : sources_(std::move(sources)) {}

DriveTableCache::~DriveTableCache() = default;

std::shared_ptr<const DriveTable> DriveTableCache::Current() {
  std::lock_guard lock(mutex_);
  // An empty table counts as changed, so the next call tries again.
  bool changed = !table_ || table_->drives.empty();
  if (std::optional<std::string> text = sources_.mountsIfChanged(); text && *text != mountText_) {
    mountText_ = std::move(*text);
    changed = true;
  }
  if (std::string names = sources_.blockDeviceNames(); names != blockNames_) {
    blockNames_ = std::move(names);
    changed = true;
  }
  // Passing the old table lets surviving letters carry over; callers still holding that object see
  // it unchanged.
  if (changed)
    table_ = std::make_shared<const DriveTable>(
        AssignDriveLetters(mountText_, sources_.sysRoot, table_.get()));
  return table_;
}

}  // namespace dos
