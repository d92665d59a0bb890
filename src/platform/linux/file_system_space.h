#pragma once
// Free and total space of a mounted file system, 64-bit, without hanging on
// a mount that does not answer.
//
// statvfs on a hung network file system can block for minutes. A mount whose
// file system answers from memory (ext4, xfs, btrfs, tmpfs, ..., reached
// through such file systems only) is asked directly: that costs about a
// microsecond and cannot hang. Every other mount (network, FUSE, FAT, CD) is
// asked through the bounded mount calls (bounded_mount_calls.h), on a worker
// thread, and given up after a deadline: the mount then counts as one that
// cannot be read, and answers so at once until it is quick again.
#include <cstdint>
#include <optional>
#include <string>

namespace host {

struct FileSystemSpace {
  uint64_t freeBytes = 0;  // available to an unprivileged user
  uint64_t totalBytes = 0;
  uint64_t blockSize = 0;  // the file system's fragment size
};

// Space of the file system mounted at `mountPoint`: asked directly when
// `answersAtOnce` (the query cannot hang), through the process's bounded
// mount calls otherwise, where `mountKey` names the mount itself (a mount
// found late stays late, while another mounted later at the same point is
// asked afresh). Nothing when it cannot be read.
std::optional<FileSystemSpace> SpaceOfMount(const std::string& mountPoint,
                                            const std::string& mountKey, bool answersAtOnce);

}  // namespace host
