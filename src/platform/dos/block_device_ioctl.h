#pragma once
// The block-device requests of the host's DOS machine: IOCTL 4408h (is the
// media removable), 4409h (is the drive remote), 440Dh with CX = 0860h (get
// device parameters) and 0866h (get media ID), and the CD-ROM redirector's
// checks of int 2Fh (1500h, 150Bh).
//
// Network and CD-ROM drives are remote, as redirected drives are in DOS; they
// and the RAM file systems take no block-device IOCTL. Geometry and sizes
// come from the block device (platform/linux/disk_geometry.h: its sizes, and
// the kernel's geometry where the device can be opened); where the user may
// not open it, a geometry is derived from its size.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/dos/dos_machine.h"
#include "platform/dos/drive_letters.h"

namespace dos {

inline constexpr std::size_t kDeviceParamsSize = 38;
inline constexpr std::size_t kMediaIdSize = 25;

// Cylinders, heads and sectors per track, as the parameter block gives them.
struct DriveGeometry {
  uint32_t cylinders = 0, heads = 0, sectorsPerTrack = 0;
};

// The disk geometry the kernel reports for /dev/<device>; nothing where the
// device cannot be opened.
using GeometryQuery = std::function<std::optional<DriveGeometry>(const std::string& device)>;

struct DeviceParams {
  uint8_t deviceType = 5;  // 0-4, 7-9 floppy; 5 fixed disk
  bool removableMedia = false;
  uint16_t bytesPerSector = 512;
  uint8_t sectorsPerCluster = 8;
  uint8_t mediaDescriptor = 0xF8;
  uint16_t rootEntries = 0;
  DriveGeometry chs;
  uint64_t totalSectors = 0;  // of the drive (the partition)
  uint32_t hiddenSectors = 0;
};

// The parameters of a local block-device drive from a sysfs tree; nothing for
// a drive without a block device. `clusterBytes` is the file system's block
// size where it is known (0 otherwise).
std::optional<DeviceParams> BlockDeviceParams(const Drive& drive,
                                              const std::filesystem::path& sysRoot,
                                              const GeometryQuery& geometry, uint64_t clusterBytes);

// Writes the parameters as DOS lays them out (at least 32 bytes).
void WriteDeviceParams(const DeviceParams& params, std::span<uint8_t> block);

void IsRemovableMedia(Registers& regs);   // 4408h
void IsRemoteDrive(Registers& regs);      // 4409h
void GenericBlockIoctl(Registers& regs);  // 440Dh
void CdRomInstallCheck(Registers& regs);  // int 2Fh 1500h
void CdRomDriveCheck(Registers& regs);    // int 2Fh 150Bh

}  // namespace dos
