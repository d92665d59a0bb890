#include "platform/linux/block_devices.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>

#include "platform/linux/kernel_files.h"

namespace host {
namespace fs = std::filesystem;
namespace {

// What sysfs says about the whole disk `disk` (a directory under block/).
void DescribeDisk(const fs::path& diskDir, BlockDevice& out) {
  out.disk = diskDir.filename().string();
  out.removable = FirstLineOfKernelFile(diskDir / "removable") == "1";
  // SCSI peripheral type 5 is a CD/DVD device; sr* are the SCSI CD-ROM
  // driver's names.
  out.cdrom =
      out.disk.starts_with("sr") || FirstLineOfKernelFile(diskDir / "device" / "type") == "5";
  out.floppy = out.disk.starts_with("fd");
}

}  // namespace

// Some file systems (btrfs) show an anonymous device number in mountinfo;
// their source names the real device.
std::optional<BlockDevice> BlockDeviceOf(const fs::path& sysRoot, const MountEntry& mount) {
  std::string majorMinor = mount.majorMinor;
  struct stat source {};
  if (majorMinor.starts_with("0:") && mount.source.starts_with("/dev/") &&
      stat(mount.source.c_str(), &source) == 0 && S_ISBLK(source.st_mode))
    majorMinor =
        std::to_string(major(source.st_rdev)) + ":" + std::to_string(minor(source.st_rdev));
  if (majorMinor.empty() || majorMinor.starts_with("0:")) return std::nullopt;
  std::error_code error;
  const fs::path dir = fs::canonical(sysRoot / "dev" / "block" / majorMinor, error);
  if (error) return std::nullopt;
  BlockDevice device;
  device.device = dir.filename().string();
  DescribeDisk(fs::exists(dir / "partition") ? dir.parent_path() : dir, device);
  return device;
}

std::vector<BlockDevice> RemovableMediaDrives(const fs::path& sysRoot) {
  std::vector<BlockDevice> drives;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(sysRoot / "block", error)) {
    BlockDevice device;
    device.device = entry.path().filename().string();
    DescribeDisk(entry.path(), device);
    if (device.floppy || device.cdrom) drives.push_back(device);
  }
  std::sort(drives.begin(), drives.end(),
            [](const BlockDevice& a, const BlockDevice& b) { return a.disk < b.disk; });
  return drives;
}

struct BlockDeviceNames::OpenDirectory {
  explicit OpenDirectory(DIR* handle) : dir(handle) {}
  ~OpenDirectory() { closedir(dir); }
  OpenDirectory(const OpenDirectory&) = delete;
  OpenDirectory& operator=(const OpenDirectory&) = delete;

  DIR* dir;
};

BlockDeviceNames::BlockDeviceNames(fs::path sysRoot) : sysRoot_(std::move(sysRoot)) {}

BlockDeviceNames::~BlockDeviceNames() = default;

std::string BlockDeviceNames::Read() {
  if (!blockDir_) {
    if (DIR* dir = opendir((sysRoot_ / "block").c_str()))
      blockDir_ = std::make_unique<OpenDirectory>(dir);
  } else {
    rewinddir(blockDir_->dir);
  }
  std::string names;
  if (!blockDir_) return names;
  while (const dirent* entry = readdir(blockDir_->dir)) {
    names += entry->d_name;
    names += '\n';
  }
  // Not even "." : the directory was taken away; open it afresh next time.
  if (names.empty()) blockDir_.reset();
  return names;
}

}  // namespace host
