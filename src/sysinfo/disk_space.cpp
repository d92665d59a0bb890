/*
 * Turns the figures of dos::DriveSpace into signed byte counts and a percentage. Each question
 * goes through DiskFiguresScope::Figures, which asks anew unless the thread's pointer names a
 * scope whose map can keep the answer.
 */
#include "sysinfo/disk_space.h"

#include <algorithm>
#include <limits>

namespace {

thread_local DiskFiguresScope* activeScope = nullptr;

// Holds larger figures at the int64_t maximum, so that none turns negative and reads as a failure.
int64_t AsSigned(uint64_t bytes) {
  return int64_t(std::min<uint64_t>(bytes, std::numeric_limits<int64_t>::max()));
}

}  // namespace

DiskFiguresScope::DiskFiguresScope() : outermost_(activeScope == nullptr) {
  if (outermost_) activeScope = this;
}

DiskFiguresScope::~DiskFiguresScope() {
  if (outermost_) activeScope = nullptr;
}

std::optional<dos::DiskSpace> DiskFiguresScope::Figures(uint8_t drive) {
  if (!activeScope) return dos::DriveSpace(drive);
  // A failed request is kept too, as an empty optional, and is not repeated.
  auto [kept, isNew] = activeScope->figures_.try_emplace(drive);
  if (isNew) kept->second = dos::DriveSpace(drive);
  return kept->second;
}

int64_t DriveFreeBytes(uint8_t drive) {
  const std::optional<dos::DiskSpace> space = DiskFiguresScope::Figures(drive);
  return space ? AsSigned(space->freeBytes) : -1;
}

int64_t DriveTotalBytes(uint8_t drive) {
  const std::optional<dos::DiskSpace> space = DiskFiguresScope::Figures(drive);
  return space ? AsSigned(space->totalBytes) : -1;
}

long double FreeDiskPercent(uint8_t drive) {
  // Lets both figures below come from one request.
  const DiskFiguresScope oneRequest;
  const int64_t total = DriveTotalBytes(drive);
  if (total <= 0) return 0.0L;
  return static_cast<long double>(DriveFreeBytes(drive)) / total * 100.0L;
}
