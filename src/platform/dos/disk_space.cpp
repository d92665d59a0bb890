/*
 * Finds a drive's free and total bytes and packs them into registers for function 36h or into a
 * buffer for the 64-bit request. Both requests turn the drive number into a table entry, and
 * MountSpace picks a direct statvfs or the bounded path. A missing mount, a failed call and a
 * missed deadline all come back as an empty optional, which each request turns into its own error
 * answer.
 */
#include "platform/dos/disk_space.h"

#include <algorithm>

#include "platform/dos/dos_drives_linux.h"

namespace dos {

std::optional<DiskSpace> BoundedSpace(host::BoundedMountCalls& calls, const StatvfsFunction& statvfs,
                                      const std::string& mountPoint) {
  // The worker may write after a missed deadline: the answer is shared.
  auto answer = std::make_shared<std::optional<DiskSpace>>();
  // Everything is captured by value, since the worker may still be running after this function has
  // returned.
  const bool inTime = calls.Run(mountPoint, [answer, statvfs, mountPoint] {
    struct statvfs figures {};
    if (statvfs(mountPoint.c_str(), &figures) == 0) *answer = SpaceOf(figures);
  });
  // After a missed deadline the answer is not read, because the worker could be writing it.
  return inTime ? *answer : std::nullopt;
}

BoundedDiskSpaceQuery::BoundedDiskSpaceQuery(StatvfsFunction statvfs,
                                             std::chrono::milliseconds deadline,
                                             std::chrono::milliseconds idleLife)
    : statvfs_(std::move(statvfs)), calls_(deadline, idleLife) {}

std::optional<DiskSpace> BoundedDiskSpaceQuery::Query(const std::string& mountPoint) {
  return BoundedSpace(calls_, statvfs_, mountPoint);
}

DiskSpace SpaceOf(const struct statvfs& figures) {
  // Block counts are in units of f_frsize; f_bsize stands in when that is zero.
  const uint64_t unit = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
  return DiskSpace{uint64_t(figures.f_bavail) * unit, uint64_t(figures.f_blocks) * unit, unit};
}

std::optional<DiskSpace> MountSpace(const Drive& drive) {
  if (!drive.mounted()) return std::nullopt;
  if (drive.spaceAnswersAtOnce) {
    struct statvfs figures {};
    if (::statvfs(drive.mountPoint.c_str(), &figures) != 0) return std::nullopt;
    return SpaceOf(figures);
  }
  return BoundedSpace(host::ProcessMountCalls(), ::statvfs, drive.mountPoint);
}

void PutFreeSpace(const DiskSpace& space, Registers& regs) {
  constexpr uint64_t kBytesPerSector = 512;
  uint64_t sectorsPerCluster = std::clamp<uint64_t>(space.blockSize / kBytesPerSector, 1, 64);
  // A 1 GB disk with 4 KB blocks starts at 8 sectors and doubles to 64, since 32 would still give
  // 65536 clusters; DX is then 32768.
  while (sectorsPerCluster < 64 &&
         space.totalBytes / (sectorsPerCluster * kBytesPerSector) > 0xFFFF)
    sectorsPerCluster *= 2;
  const uint64_t clusterBytes = sectorsPerCluster * kBytesPerSector;
  regs.ax = uint16_t(sectorsPerCluster);
  regs.bx = uint16_t(std::min<uint64_t>(space.freeBytes / clusterBytes, 0xFFFF));
  regs.cx = uint16_t(kBytesPerSector);
  regs.dx = uint16_t(std::min<uint64_t>(space.totalBytes / clusterBytes, 0xFFFF));
}

void GetDiskFreeSpace(Registers& regs) {
  const std::optional<DiskSpace> space = LinuxDriveSpace(regs.dl());
  if (!space) {
    regs.ax = 0xFFFF;
    return;
  }
  PutFreeSpace(*space, regs);
}

void GetDriveSpace64(Registers& regs) {
  const std::shared_ptr<const Drive> drive = DriveByNumber(regs.dl());
  const std::optional<DiskSpace> space = drive ? MountSpace(*drive) : std::nullopt;
  if (!space || regs.buffer.size() < kDriveSpace64Size) {
    // 000Fh means no such drive; an existing one gives 0015h.
    regs.ax = drive ? 0x0015 : 0x000F;
    regs.setCarry(true);
    return;
  }
  // Low byte first: free bytes from offset 0, total bytes from offset 8.
  for (int i = 0; i < 8; ++i) {
    regs.buffer[i] = uint8_t(space->freeBytes >> (8 * i));
    regs.buffer[8 + i] = uint8_t(space->totalBytes >> (8 * i));
  }
  regs.setCarry(false);
}

std::optional<DiskSpace> LinuxDriveSpace(uint8_t drive) {
  const std::shared_ptr<const Drive> found = DriveByNumber(drive);
  return found ? MountSpace(*found) : std::nullopt;
}

}  // namespace dos
