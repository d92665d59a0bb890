#include "platform/linux/local_file_systems.h"

#include <algorithm>
#include <array>

namespace host {
namespace {

// Left out on purpose: network and FUSE file systems (a server or a daemon
// answers); FAT, exFAT and NTFS (the first query may read the whole
// allocation table from a slow stick); CD and DVD file systems (UDF counts
// free blocks on the disc); overlay (it asks its upper or lower layer, which
// may be any of these).
constexpr std::array<std::string_view, 13> kFromMemory = {
    "ext2",  "ext3",  "ext4",   "xfs",      "btrfs", "f2fs",     "jfs",
    "tmpfs", "ramfs", "nilfs2", "squashfs", "erofs", "bcachefs",
};

}  // namespace

bool AnswersSpaceFromMemory(std::string_view fsType) {
  return std::find(kFromMemory.begin(), kFromMemory.end(), fsType) != kFromMemory.end();
}

}  // namespace host
