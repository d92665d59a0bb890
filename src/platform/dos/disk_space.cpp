#include "platform/dos/disk_space.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/dos/dos_drives_linux.h"

namespace dos {

struct BoundedDiskSpaceQuery::Shared {
  StatvfsFunction statvfs;
  std::chrono::milliseconds deadline;
  std::mutex mutex;
  std::condition_variable answered;
  // Calls under way, by mount point; a call removes its entry when it returns.
  std::map<std::string, std::shared_ptr<std::optional<DiskSpace>>> outstanding;
};

BoundedDiskSpaceQuery::BoundedDiskSpaceQuery(StatvfsFunction statvfs,
                                             std::chrono::milliseconds deadline)
    : shared_(std::make_shared<Shared>()) {
  shared_->statvfs = std::move(statvfs);
  shared_->deadline = deadline;
}

// Worker threads keep `shared_` alive, so a stuck call outliving the query
// object is harmless.
BoundedDiskSpaceQuery::~BoundedDiskSpaceQuery() = default;

std::optional<DiskSpace> BoundedDiskSpaceQuery::Query(const std::string& mountPoint) {
  std::unique_lock lock(shared_->mutex);
  if (shared_->outstanding.count(mountPoint)) return std::nullopt;
  auto result = std::make_shared<std::optional<DiskSpace>>();
  shared_->outstanding[mountPoint] = result;

  std::thread([shared = shared_, mountPoint, result] {
    struct statvfs figures {};
    const bool ok = shared->statvfs(mountPoint.c_str(), &figures) == 0;
    std::lock_guard guard(shared->mutex);
    if (ok) {
      const uint64_t unit = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
      *result =
          DiskSpace{uint64_t(figures.f_bavail) * unit, uint64_t(figures.f_blocks) * unit, unit};
    }
    shared->outstanding.erase(mountPoint);
    shared->answered.notify_all();
  }).detach();

  const bool inTime = shared_->answered.wait_for(lock, shared_->deadline, [&] {
    auto it = shared_->outstanding.find(mountPoint);
    return it == shared_->outstanding.end() || it->second != result;
  });
  if (!inTime) return std::nullopt;  // still outstanding: later queries answer at once
  return *result;
}

std::optional<DiskSpace> MountSpace(const std::string& mountPoint) {
  static BoundedDiskSpaceQuery query;
  return query.Query(mountPoint);
}

void PutFreeSpace(const DiskSpace& space, Registers& regs) {
  constexpr uint64_t kBytesPerSector = 512;
  uint64_t sectorsPerCluster = std::clamp<uint64_t>(space.blockSize / kBytesPerSector, 1, 64);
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
  const std::optional<Drive> drive = DriveByNumber(regs.dl());
  const std::optional<DiskSpace> space =
      drive && drive->mounted() ? MountSpace(drive->mountPoint) : std::nullopt;
  if (!space || regs.buffer.size() < kDriveSpace64Size) {
    regs.ax = drive ? 0x0015 : 0x000F;
    regs.setCarry(true);
    return;
  }
  for (int i = 0; i < 8; ++i) {
    regs.buffer[i] = uint8_t(space->freeBytes >> (8 * i));
    regs.buffer[8 + i] = uint8_t(space->totalBytes >> (8 * i));
  }
  regs.setCarry(false);
}

std::optional<DiskSpace> LinuxDriveSpace(uint8_t drive) {
  const std::optional<Drive> found = DriveByNumber(drive);
  if (!found || !found->mounted()) return std::nullopt;
  return MountSpace(found->mountPoint);
}

}  // namespace dos
