#include "platform/dos/block_device_ioctl.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/dos/current_drive.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/free_space_call.h"
#include "platform/dos/media_id_fields.h"
#include "platform/linux/block_devices.h"
#include "platform/linux/bounded_device_calls.h"
#include "platform/linux/disk_geometry.h"
#include "platform/linux/number_files.h"
#include "platform/linux/volume_id.h"
#include "platform/rtl/ascii.h"

namespace dos {
namespace fs = std::filesystem;
namespace {

constexpr uint16_t kCdRomSignature = 0xADAD;

bool IsRemote(const Drive& drive) {
  return drive.hint == DriveHint::kNetwork || drive.hint == DriveHint::kCdRom;
}

void Put16(std::span<uint8_t> block, std::size_t at, uint16_t value) {
  block[at] = uint8_t(value);
  block[at + 1] = uint8_t(value >> 8);
}

void Put32(std::span<uint8_t> block, std::size_t at, uint32_t value) {
  Put16(block, at, uint16_t(value));
  Put16(block, at + 2, uint16_t(value >> 16));
}

uint16_t Clamp16(uint64_t value) { return uint16_t(std::min<uint64_t>(value, 0xFFFF)); }

// The geometry BIOSes give a large disk when they translate it: 255 heads of
// 63 sectors, as many cylinders as the size makes (at most what 16 bits hold).
DriveGeometry DerivedChs(uint64_t diskSectors) {
  return {uint32_t(std::min<uint64_t>(diskSectors / (255 * 63), 0xFFFF)), 255, 63};
}

// A floppy drive's DOS device type and geometry by its capacity.
void FloppyFormat(uint64_t sectors, DeviceParams& params) {
  struct Format {
    uint64_t sectors;
    uint8_t type;
    DriveGeometry chs;
    uint8_t media;
    uint16_t rootEntries;
  };
  static constexpr Format kFormats[] = {
      {720, 0, {40, 2, 9}, 0xFD, 112},   {2400, 1, {80, 2, 15}, 0xF9, 224},
      {1440, 2, {80, 2, 9}, 0xF9, 112},  {2880, 7, {80, 2, 18}, 0xF0, 224},
      {5760, 9, {80, 2, 36}, 0xF0, 240},
  };
  const Format* format = &kFormats[3];  // 1.44 MB unless the size says otherwise
  for (const Format& candidate : kFormats)
    if (candidate.sectors == sectors) format = &candidate;
  params.deviceType = format->type;
  params.chs = format->chs;
  params.totalSectors = format->sectors;
  params.mediaDescriptor = format->media;
  params.rootEntries = format->rootEntries;
  params.sectorsPerCluster = 1;
  params.removableMedia = true;
}

// The kernel's geometry of the drive's device, /dev/<device>, as the
// parameter block holds it; nothing when the device does not answer in time.
GeometryQuery KernelGeometryOf(const Drive& drive) {
  return [key = drive.key](const std::string& device) -> std::optional<DriveGeometry> {
    const std::optional<host::Chs> kernel = host::GeometryInTime(device, key);
    if (!kernel) return std::nullopt;
    return DriveGeometry{kernel->cylinders, kernel->heads, kernel->sectorsPerTrack};
  };
}

// BlockDeviceParams with the reader of the sysfs numbers.
std::optional<DeviceParams> ParamsOf(const Drive& drive, const fs::path& sysRoot,
                                     const GeometryQuery& geometry, uint64_t clusterBytes,
                                     const host::NumberFileReader& readNumber) {
  if (drive.disk.empty()) return std::nullopt;
  const std::string device = drive.device.empty() ? drive.disk : drive.device;
  const std::optional<host::BlockDeviceSizes> sizes =
      host::ReadBlockDeviceSizes(sysRoot, drive.disk, device, readNumber);
  if (!sizes) return std::nullopt;

  DeviceParams params;
  params.bytesPerSector = sizes->bytesPerSector;
  if (drive.hint == DriveHint::kFloppy) {
    FloppyFormat(sizes->deviceSectors, params);
    return params;
  }
  params.removableMedia = drive.hint == DriveHint::kRemovable;
  params.totalSectors = sizes->deviceSectors;
  params.hiddenSectors = uint32_t(std::min<uint64_t>(sizes->startSector, 0xFFFFFFFF));
  params.chs = DerivedChs(sizes->diskSectors);
  if (const std::optional<DriveGeometry> kernel = geometry(device)) {
    params.chs.heads = kernel->heads;
    params.chs.sectorsPerTrack = kernel->sectorsPerTrack;
    // The kernel's cylinder count is 16 bits and wraps on large disks.
    params.chs.cylinders = uint32_t(
        std::min<uint64_t>(sizes->diskSectors / (kernel->heads * kernel->sectorsPerTrack), 0xFFFF));
  }
  if (clusterBytes >= params.bytesPerSector)
    params.sectorsPerCluster =
        uint8_t(std::min<uint64_t>(clusterBytes / params.bytesPerSector, 128));
  return params;
}

void Fail(Registers& regs, uint16_t error) {
  regs.ax = error;
  regs.setCarry(true);
}

// The drive a block-device IOCTL names in BL (0 = the current drive).
std::shared_ptr<const Drive> IoctlDrive(const Registers& regs) { return DriveByNumber(regs.bl()); }

// Space-padded, unterminated field of a fixed width; never splits a UTF-8
// character.
void PutPadded(std::span<uint8_t> field, const std::string& text) {
  std::size_t length = std::min(text.size(), field.size());
  while (length > 0 && length < text.size() && (uint8_t(text[length]) & 0xC0) == 0x80) --length;
  std::fill(field.begin(), field.end(), uint8_t(' '));
  std::memcpy(field.data(), text.data(), length);
}

void GetDeviceParams(Registers& regs, const Drive& drive) {
  if (regs.buffer.size() < 32) return Fail(regs, kInvalidFunction);
  if (IsRemote(drive) || drive.hint == DriveHint::kRam) return Fail(regs, kInvalidFunction);
  const std::optional<DiskSpace> space = MountSpace(drive);
  std::optional<DeviceParams> params =
      ParamsOf(drive, host::kSysfsRoot, KernelGeometryOf(drive), space ? space->blockSize : 0,
               [](const fs::path& file) { return host::SysfsNumbers().Read(file); });
  if (!params) {
    // A local file system without a block device of its own (overlay,
    // some btrfs and zfs mounts): a fixed disk of the file system's size.
    if (!space) return Fail(regs, kNotReady);
    params = DeviceParams{};
    params->totalSectors = space->totalBytes / 512;
    params->chs = DerivedChs(params->totalSectors);
  }
  WriteDeviceParams(*params, regs.buffer);
  regs.setCarry(false);
}

void GetMediaId(Registers& regs, const Drive& drive) {
  if (regs.buffer.size() < kMediaIdSize) return Fail(regs, kInvalidFunction);
  if (IsRemote(drive) || drive.hint == DriveHint::kRam) return Fail(regs, kInvalidFunction);
  if (!drive.mounted()) return Fail(regs, kNotReady);
  const host::VolumeIdAnswer answer = host::VolumeIdInTime(drive.device, drive.key);
  if (!answer.inTime) return Fail(regs, kNotReady);
  const host::VolumeId id = answer.id.value_or(host::VolumeId{});
  std::span<uint8_t> block = regs.buffer;
  Put16(block, 0, 0);  // information level
  Put32(block, 2, SerialFromUuid(id.uuid));
  PutPadded(block.subspan(6, 11), id.label.empty() ? "NO NAME" : id.label);
  const std::string fsType = DosFileSystemType(id.type, id.version);
  PutPadded(block.subspan(17, 8), fsType.empty() ? ascii::ToUpper(drive.fsType) : fsType);
  regs.setCarry(false);
}

}  // namespace

std::optional<DeviceParams> BlockDeviceParams(const Drive& drive, const fs::path& sysRoot,
                                              const GeometryQuery& geometry,
                                              uint64_t clusterBytes) {
  return ParamsOf(drive, sysRoot, geometry, clusterBytes, host::ReadNumberFile);
}

void WriteDeviceParams(const DeviceParams& params, std::span<uint8_t> block) {
  const uint8_t special = block[0];
  std::fill(block.begin(), block.end(), uint8_t{0});
  block[0] = special;
  block[1] = params.deviceType;
  Put16(block, 2, params.removableMedia ? 0x0000 : 0x0001);  // bit 0: media not removable
  Put16(block, 4, Clamp16(params.chs.cylinders));
  block[6] = 0;  // media type: the drive's default
  Put16(block, 7, params.bytesPerSector);
  block[9] = params.sectorsPerCluster;
  Put16(block, 10, 1);  // reserved sectors
  block[12] = 2;        // FATs
  Put16(block, 13, params.rootEntries);
  // Up to 65535 sectors in the small field, beyond in the large one.
  const bool small = params.totalSectors <= 0xFFFF;
  Put16(block, 15, small ? uint16_t(params.totalSectors) : 0);
  block[17] = params.mediaDescriptor;
  Put16(block, 20, Clamp16(params.chs.sectorsPerTrack));
  Put16(block, 22, Clamp16(params.chs.heads));
  Put32(block, 24, params.hiddenSectors);
  Put32(block, 28, small ? 0 : uint32_t(std::min<uint64_t>(params.totalSectors, 0xFFFFFFFF)));
}

void IsRemovableMedia(Registers& regs) {
  const std::shared_ptr<const Drive> drive = IoctlDrive(regs);
  if (!drive) return Fail(regs, kInvalidDrive);
  if (IsRemote(*drive)) return Fail(regs, kInvalidFunction);  // redirected drives take none
  const bool removable = drive->hint == DriveHint::kFloppy || drive->hint == DriveHint::kRemovable;
  regs.ax = removable ? 0 : 1;
  regs.setCarry(false);
}

void IsRemoteDrive(Registers& regs) {
  const std::shared_ptr<const Drive> drive = IoctlDrive(regs);
  if (!drive) return Fail(regs, kInvalidDrive);
  regs.dx = IsRemote(*drive) ? 0x1000 : 0x0000;  // bit 12: remote
  regs.setCarry(false);
}

void GenericBlockIoctl(Registers& regs) {
  const std::shared_ptr<const Drive> drive = IoctlDrive(regs);
  if (!drive) return Fail(regs, kInvalidDrive);
  switch (regs.cx) {
    case 0x0860:
      return GetDeviceParams(regs, *drive);
    case 0x0866:
      return GetMediaId(regs, *drive);
    default:
      return Fail(regs, kInvalidFunction);
  }
}

void CdRomInstallCheck(Registers& regs) {
  const auto table = SharedDriveTable();
  uint16_t count = 0, first = 0;
  for (const Drive& drive : table->drives)
    if (drive.hint == DriveHint::kCdRom && count++ == 0) first = uint16_t(drive.letter - 'A');
  regs.bx = count;
  regs.cx = first;
  regs.setCarry(false);
}

void CdRomDriveCheck(Registers& regs) {
  // Our redirector is always there; AX says whether the drive is one of its.
  const auto table = SharedDriveTable();
  const Drive* drive = regs.cx < 26 ? table->Find(char('A' + regs.cx)) : nullptr;
  regs.bx = kCdRomSignature;
  regs.ax = drive && drive->hint == DriveHint::kCdRom ? 0x5AD4 : 0x0000;
  regs.setCarry(false);
}

}  // namespace dos
