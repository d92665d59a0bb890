#pragma once
// Free and total space of a drive, 64-bit, and the bound on a query that does
// not answer.
//
// statvfs on a hung network file system can block for minutes. A drive whose
// file system answers from memory (ext4, xfs, btrfs, tmpfs, ..., reached
// through such file systems only) is asked directly: that costs about a
// microsecond and cannot hang. Every other drive (network, FUSE, FAT, CD) is
// asked through BoundedDiskSpaceQuery, on a worker thread, and given up after
// a deadline: the drive then counts as one that cannot be read. While a
// given-up call is still stuck, further queries of that mount point answer
// "cannot be read" at once instead of starting another call; once it returns,
// the mount is asked again.
#include <sys/statvfs.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dos/dos_machine.h"
#include "platform/dos/drive_letters.h"
#include "platform/dos/drive_space.h"

namespace dos {

using StatvfsFunction = std::function<int(const char* path, struct statvfs* out)>;

// The workers are kept and reused rather than started per query: starting a
// thread costs tens of microseconds. One worker serves one call at a time, so
// a worker stuck on a hung mount does not hold up other mounts: a query that
// finds no idle worker starts another. There are never more workers than
// mounts with a call under way, and a worker idle for `idleLife` ends.
class BoundedDiskSpaceQuery {
 public:
  explicit BoundedDiskSpaceQuery(
      StatvfsFunction statvfs = ::statvfs,
      std::chrono::milliseconds deadline = std::chrono::milliseconds(400),
      std::chrono::milliseconds idleLife = std::chrono::seconds(60));
  ~BoundedDiskSpaceQuery();
  BoundedDiskSpaceQuery(const BoundedDiskSpaceQuery&) = delete;
  BoundedDiskSpaceQuery& operator=(const BoundedDiskSpaceQuery&) = delete;

  // Nothing when the call fails, misses the deadline, or an earlier call on
  // the same mount point is still outstanding.
  std::optional<DiskSpace> Query(const std::string& mountPoint);

  // Worker threads alive, idle or busy (for tests).
  int Workers() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

// The figures of one statvfs answer.
DiskSpace SpaceOf(const struct statvfs& figures);

// Free and total space of a one-based drive (0 = the current drive) on this
// machine; nothing for a drive that does not exist or cannot be read.
std::optional<DiskSpace> LinuxDriveSpace(uint8_t drive);

// The same for a drive of the table: directly where that cannot hang,
// through the process's bounded query otherwise.
std::optional<DiskSpace> MountSpace(const Drive& drive);

// DOS function 36h's answer for these figures: AX sectors per cluster, BX
// free clusters, CX bytes per sector (512), DX total clusters. Clusters grow
// to at most 64 sectors (a 32 KB cluster, so that AX x CX fits 16 bits); a
// larger disk shows at most 65535 clusters, the 2 GB DOS itself reported.
void PutFreeSpace(const DiskSpace& space, Registers& regs);

// 36h with DL = one-based drive (0 = current); AX = FFFFh for a drive that
// does not exist or cannot be read.
void GetDiskFreeSpace(Registers& regs);

// The 64-bit request of drive_space.h (AX = 7364h).
void GetDriveSpace64(Registers& regs);

}  // namespace dos
