#include "sysinfo/disk_space.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/dos/drive_space.h"

namespace {

int64_t AsSigned(uint64_t bytes) {
  return int64_t(std::min<uint64_t>(bytes, std::numeric_limits<int64_t>::max()));
}

}  // namespace

int64_t DriveFreeBytes(uint8_t drive) {
  const std::optional<dos::DiskSpace> space = dos::DriveSpace(drive);
  return space ? AsSigned(space->freeBytes) : -1;
}

int64_t DriveTotalBytes(uint8_t drive) {
  const std::optional<dos::DiskSpace> space = dos::DriveSpace(drive);
  return space ? AsSigned(space->totalBytes) : -1;
}

long double FreeDiskPercent(uint8_t drive) {
  const int64_t total = DriveTotalBytes(drive);
  if (total <= 0) return 0.0L;
  const int64_t free = DriveFreeBytes(drive);
  // The drive can stop answering between the two requests.
  if (free < 0) return 0.0L;
  return static_cast<long double>(free) / total * 100.0L;
}
