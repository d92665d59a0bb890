#pragma once
// Free and total space of a drive, in bytes, 64 bits wide so that disks of
// any size show their true figures.
#include <cstdint>
#include <map>
#include <optional>

#include "platform/dos/drive_space.h"

// One-based drive numbers (1 = A, 0 = the current drive); -1 when the drive
// does not exist or cannot be read. Each call is a request of its own, unless
// a DiskFiguresScope is alive.
int64_t DriveFreeBytes(uint8_t drive);
int64_t DriveTotalBytes(uint8_t drive);

// Free space as a percentage 0.0-100.0 of the total; 0.0 when the drive
// cannot be read.
long double FreeDiskPercent(uint8_t drive);

// While one lives on this thread, a drive's free and total figures come from
// one request, made at the first question and reused after: a drive that
// takes its whole deadline to answer, or misses it, costs one deadline for
// everything a refresh shows. Scopes nest; the outermost one keeps the
// figures.
class DiskFiguresScope {
 public:
  DiskFiguresScope();
  ~DiskFiguresScope();
  DiskFiguresScope(const DiskFiguresScope&) = delete;
  DiskFiguresScope& operator=(const DiskFiguresScope&) = delete;

  // The figures of a drive: asked now, or kept from earlier in the scope.
  static std::optional<dos::DiskSpace> Figures(uint8_t drive);

 private:
  bool outermost_;
  std::map<uint8_t, std::optional<dos::DiskSpace>> figures_;
};
