/*
 * Finds the drive for a number, asks the host for its space and scales the 64-bit figures into the
 * 16-bit registers of function 36h.
 */
#include "platform/dos/free_space_call.h"

#include <algorithm>

#include "platform/dos/current_drive.h"
#include "platform/linux/file_system_space.h"

namespace dos {

std::optional<DiskSpace> MountSpace(const Drive& drive) {
  if (!drive.mounted()) return std::nullopt;
  const std::optional<host::FileSystemSpace> space =
      host::SpaceOfMount(drive.mountPoint, drive.key, drive.spaceAnswersAtOnce);
  if (!space) return std::nullopt;
  return DiskSpace{space->freeBytes, space->totalBytes, space->blockSize};
}

std::optional<DiskSpace> HostDriveSpace(uint8_t drive) {
  const std::shared_ptr<const Drive> found = DriveByNumber(drive);
  return found ? MountSpace(*found) : std::nullopt;
}

void PutFreeSpace(const DiskSpace& space, Registers& regs) {
  constexpr uint64_t kBytesPerSector = 512;
  // An unknown block size of 0 becomes one sector per cluster.
  uint64_t sectorsPerCluster = std::clamp<uint64_t>(space.blockSize / kBytesPerSector, 1, 64);
  // For 1 GiB with 4096-byte blocks, 8, 16 and 32 sectors give 262144, 131072 and 65536 clusters,
  // each too many; 64 gives 32768, which fits.
  while (sectorsPerCluster < 64 &&
         space.totalBytes / (sectorsPerCluster * kBytesPerSector) > 0xFFFF)
    sectorsPerCluster *= 2;
  const uint64_t clusterBytes = sectorsPerCluster * kBytesPerSector;
  regs.ax = uint16_t(sectorsPerCluster);
  // Capped before narrowing, since the cast alone would keep just the low 16 bits.
  regs.bx = uint16_t(std::min<uint64_t>(space.freeBytes / clusterBytes, 0xFFFF));
  regs.cx = uint16_t(kBytesPerSector);
  regs.dx = uint16_t(std::min<uint64_t>(space.totalBytes / clusterBytes, 0xFFFF));
}

void GetDiskFreeSpace(Registers& regs) {
  const std::optional<DiskSpace> space = HostDriveSpace(regs.dl());
  if (!space) {
    regs.ax = 0xFFFF;
    return;
  }
  PutFreeSpace(*space, regs);
}

}  // namespace dos
