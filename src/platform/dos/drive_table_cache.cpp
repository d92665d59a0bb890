#include "platform/dos/drive_table_cache.h"

#include "platform/linux/block_devices.h"
#include "platform/linux/mount_table_watch.h"

namespace dos {

DriveTableCache::DriveTableCache(std::unique_ptr<host::MountTableWatch> mounts,
                                 std::filesystem::path sysRoot)
    : mounts_(std::move(mounts)),
      sysRoot_(std::move(sysRoot)),
      blockDevices_(std::make_unique<host::BlockDeviceNames>(sysRoot_)) {}

DriveTableCache::~DriveTableCache() = default;

std::shared_ptr<const DriveTable> DriveTableCache::Current() {
  std::lock_guard lock(mutex_);
  bool changed = !table_ || table_->drives.empty();
  if (std::optional<std::string> text = mounts_->ReadIfChanged(); text && *text != mountText_) {
    mountText_ = std::move(*text);
    changed = true;
  }
  if (std::string names = blockDevices_->Read(); names != blockNames_) {
    blockNames_ = std::move(names);
    changed = true;
  }
  if (changed)
    table_ =
        std::make_shared<const DriveTable>(AssignDriveLetters(mountText_, sysRoot_, table_.get()));
  return table_;
}

}  // namespace dos
