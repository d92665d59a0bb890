#pragma once
// Free and total space of a mounted file system, 64-bit, and the bound on a
// query that does not answer.
//
// statvfs on a hung network file system can block for minutes. A mount whose
// file system answers from memory (ext4, xfs, btrfs, tmpfs, ..., reached
// through such file systems only) is asked directly: that costs about a
// microsecond and cannot hang. Every other mount (network, FUSE, FAT, CD) is
// asked through the bounded mount calls (bounded_mount_calls.h), on a worker
// thread, and given up after a deadline: the mount then counts as one that
// cannot be read, and answers so at once until it is quick again.
#include <sys/statvfs.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/linux/bounded_mount_calls.h"

namespace host {

struct FileSystemSpace {
  uint64_t freeBytes = 0;  // available to an unprivileged user
  uint64_t totalBytes = 0;
  uint64_t blockSize = 0;  // the file system's fragment size
};

using StatvfsFunction = std::function<int(const char* path, struct statvfs* out)>;

// Space of one mount through `calls`: nothing when statvfs fails, misses the
// deadline or the mount is late.
std::optional<FileSystemSpace> BoundedSpace(BoundedMountCalls& calls,
                                            const StatvfsFunction& statvfs,
                                            const std::string& mountPoint);

// Bounded space queries with calls of their own (for tests and benchmarks).
class BoundedDiskSpaceQuery {
 public:
  explicit BoundedDiskSpaceQuery(
      StatvfsFunction statvfs = ::statvfs,
      std::chrono::milliseconds deadline = std::chrono::milliseconds(400),
      std::chrono::milliseconds idleLife = std::chrono::seconds(60));

  std::optional<FileSystemSpace> Query(const std::string& mountPoint);

  // Worker threads alive, idle or busy.
  int Workers() const { return calls_.Workers(); }

 private:
  StatvfsFunction statvfs_;
  BoundedMountCalls calls_;
};

// The figures of one statvfs answer.
FileSystemSpace SpaceOf(const struct statvfs& figures);

// Space of the file system mounted at `mountPoint`: asked directly when
// `answersAtOnce` (the query cannot hang), through the process's bounded
// mount calls otherwise. Nothing when it cannot be read.
std::optional<FileSystemSpace> MountSpace(const std::string& mountPoint, bool answersAtOnce);

}  // namespace host
