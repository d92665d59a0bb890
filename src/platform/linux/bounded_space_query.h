#pragma once
// The statvfs call behind SpaceOfMount (file_system_space.h), replaceable,
// and bounded queries with mount calls of their own: for tests and
// benchmarks that make a mount slow or hung.
#include <sys/statvfs.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/linux/bounded_mount_calls.h"
#include "platform/linux/file_system_space.h"

namespace host {

using StatvfsFunction = std::function<int(const char* path, struct statvfs* out)>;

// Space of one mount through `calls`, keyed by `mountKey` (the mount point
// where no other name is given): nothing when statvfs fails, misses the
// deadline or the mount is late.
std::optional<FileSystemSpace> BoundedSpace(BoundedMountCalls& calls,
                                            const StatvfsFunction& statvfs,
                                            const std::string& mountPoint,
                                            const std::string& mountKey = {});

class BoundedSpaceQuery {
 public:
  explicit BoundedSpaceQuery(StatvfsFunction statvfs = ::statvfs,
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

// statvfs of `path`, made here, as figures; nothing when it fails.
std::optional<FileSystemSpace> StatvfsSpace(const std::string& path);

}  // namespace host
