#include "platform/dos/drive_table_cache.h"

namespace dos {

DriveTableCache::DriveTableCache(std::unique_ptr<host::MountTableWatch> mounts,
                                 std::filesystem::path sysRoot)
    : mounts_(std::move(mounts)), sysRoot_(std::move(sysRoot)) {}

DriveTableCache::~DriveTableCache() {
  if (blockDir_) closedir(blockDir_);
}

std::shared_ptr<const DriveTable> DriveTableCache::Current() {
  std::lock_guard lock(mutex_);
  bool changed = !table_ || table_->drives.empty();
  if (std::optional<std::string> text = mounts_->ReadIfChanged(); text && *text != mountText_) {
    mountText_ = std::move(*text);
    changed = true;
  }
  if (std::string names = BlockDeviceNames(); names != blockNames_) {
    blockNames_ = std::move(names);
    changed = true;
  }
  if (changed)
    table_ =
        std::make_shared<const DriveTable>(AssignDriveLetters(mountText_, sysRoot_, table_.get()));
  return table_;
}

std::string DriveTableCache::BlockDeviceNames() {
  if (!blockDir_)
    blockDir_ = opendir((sysRoot_ / "block").c_str());
  else
    rewinddir(blockDir_);
  std::string names;
  if (!blockDir_) return names;
  while (const dirent* entry = readdir(blockDir_)) {
    names += entry->d_name;
    names += '\n';
  }
  // Not even "." : the directory was taken away; open it afresh next time.
  if (names.empty()) {
    closedir(blockDir_);
    blockDir_ = nullptr;
  }
  return names;
}

}  // namespace dos
