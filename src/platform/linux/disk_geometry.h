#pragma once
// The size and shape of a block device: the sizes a sysfs tree (normally
// /sys) gives, and the geometry the kernel reports where the device can be
// opened.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/linux/number_files.h"

namespace host {

struct Chs {
  uint32_t cylinders = 0, heads = 0, sectorsPerTrack = 0;
};

// The disk geometry the kernel reports for /dev/<device> (HDIO_GETGEO);
// nothing where the device cannot be opened, as the user may not open most
// disks.
using GeometryIoctl = std::function<std::optional<Chs>(const std::string& device)>;
std::optional<Chs> KernelGeometry(const std::string& device);

// A block device's sizes, in its logical sectors.
struct BlockDeviceSizes {
  uint16_t bytesPerSector = 512;  // never below 512
  uint64_t diskSectors = 0;       // of the whole disk
  uint64_t deviceSectors = 0;     // of the device: the partition, or the whole disk
  uint64_t startSector = 0;       // where the partition starts; 0 for the whole disk
};

// The sizes of block device `device` on the whole disk `disk` (the same name
// when the disk is used whole), from <sysRoot>/class/block; nothing when the
// disk is not there. A size that cannot be read counts as 0.
std::optional<BlockDeviceSizes> ReadBlockDeviceSizes(
    const std::filesystem::path& sysRoot, const std::string& disk, const std::string& device,
    const NumberFileReader& readNumber = ReadNumberFile);

}  // namespace host
