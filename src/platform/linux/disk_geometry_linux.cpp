#include "platform/linux/disk_geometry.h"

#include <fcntl.h>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace host {
namespace fs = std::filesystem;

std::optional<Chs> KernelGeometry(const std::string& device) {
  const int fd = open(("/dev/" + device).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  hd_geometry geometry{};
  const bool ok = ioctl(fd, HDIO_GETGEO, &geometry) == 0 && geometry.heads && geometry.sectors;
  close(fd);
  if (!ok) return std::nullopt;
  return Chs{geometry.cylinders, geometry.heads, geometry.sectors};
}

std::optional<BlockDeviceSizes> ReadBlockDeviceSizes(const fs::path& sysRoot,
                                                     const std::string& disk,
                                                     const std::string& device,
                                                     const NumberFileReader& readNumber) {
  const bool wholeDisk = device == disk;
  const fs::path diskDir = sysRoot / "class" / "block" / disk;
  const fs::path deviceDir = sysRoot / "class" / "block" / device;
  // Every disk has a size; only when it cannot be read is it worth asking
  // whether the disk is there at all.
  const std::optional<uint64_t> diskSize = readNumber(diskDir / "size");
  std::error_code error;
  if (!diskSize && !fs::exists(diskDir, error)) return std::nullopt;

  BlockDeviceSizes sizes;
  // sysfs counts sizes in 512-byte units whatever the sector size.
  sizes.bytesPerSector =
      uint16_t(readNumber(diskDir / "queue" / "logical_block_size").value_or(512));
  if (sizes.bytesPerSector < 512) sizes.bytesPerSector = 512;
  const uint64_t unitsPerSector = sizes.bytesPerSector / 512;
  sizes.diskSectors = diskSize.value_or(0) / unitsPerSector;
  // A whole disk used as the drive has no partition start: nothing is hidden.
  sizes.deviceSectors =
      (wholeDisk ? diskSize : readNumber(deviceDir / "size")).value_or(0) / unitsPerSector;
  sizes.startSector = wholeDisk ? 0 : readNumber(deviceDir / "start").value_or(0) / unitsPerSector;
  return sizes;
}

}  // namespace host
