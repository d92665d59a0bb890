#pragma once
// Free and total space of a drive, 64-bit, and the bound on a query that does
// not answer.
//
// statvfs on a hung network file system can block for minutes. A drive whose
// file system answers from memory (ext4, xfs, btrfs, tmpfs, ..., reached
// through such file systems only) is asked directly: that costs about a
// microsecond and cannot hang. Every other drive (network, FUSE, FAT, CD) is
// asked through the bounded mount calls (bounded_mount_calls.h), on a worker
// thread, and given up after a deadline: the drive then counts as one that
// cannot be read, and answers so at once until it is quick again.
#include <sys/statvfs.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/linux/bounded_mount_calls.h"
#include "platform/dos/dos_machine.h"
#include "platform/dos/drive_letters.h"
#include "platform/dos/drive_space.h"

namespace dos {

using StatvfsFunction = std::function<int(const char* path, struct statvfs* out)>;

// Space of one mount through `calls`: nothing when statvfs fails, misses the
// deadline or the mount is late.
std::optional<DiskSpace> BoundedSpace(host::BoundedMountCalls& calls, const StatvfsFunction& statvfs,
                                      const std::string& mountPoint);

// Bounded space queries with calls of their own (for tests and benchmarks).
class BoundedDiskSpaceQuery {
 public:
  explicit BoundedDiskSpaceQuery(
      StatvfsFunction statvfs = ::statvfs,
      std::chrono::milliseconds deadline = std::chrono::milliseconds(400),
      std::chrono::milliseconds idleLife = std::chrono::seconds(60));

  std::optional<DiskSpace> Query(const std::string& mountPoint);

  // Worker threads alive, idle or busy.
  int Workers() const { return calls_.Workers(); }

 private:
  StatvfsFunction statvfs_;
  host::BoundedMountCalls calls_;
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
