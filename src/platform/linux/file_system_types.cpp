/*
 * Classifies a file system by its type name, through whole-name, case-sensitive lookups in fixed
 * sets or direct comparisons. The questions are independent, so one name can satisfy several:
 * "fuse.sshfs" is both a network and a user-space file system, and "tmpfs" is both kept in RAM and
 * quick to answer. A name that matches nothing gets false, so an unknown type is not promised to
 * answer a space query at once.
 */
#include "platform/linux/file_system_types.h"

#include <functional>
#include <set>
#include <string>

namespace host {
namespace {

// The transparent comparator std::less<> lets a string_view be looked up without building a
// std::string. The sets are filled during static initialisation, so the functions below must not
// be called from another file's static initialiser.
const std::set<std::string, std::less<>> kPseudoFileSystems = {"proc",
                                                               "sysfs",
                                                               "devtmpfs",
                                                               "devpts",
                                                               "cgroup",
                                                               "cgroup2",
                                                               "mqueue",
                                                               "debugfs",
                                                               "tracefs",
                                                               "securityfs",
                                                               "pstore",
                                                               "bpf",
                                                               "configfs",
                                                               "fusectl",
                                                               "hugetlbfs",
                                                               "autofs",
                                                               "binfmt_misc",
                                                               "efivarfs",
                                                               "selinuxfs",
                                                               "rpc_pipefs",
                                                               "nfsd",
                                                               "nsfs",
                                                               "binder",
                                                               "fuse.lxcfs",
                                                               "fuse.gvfsd-fuse",
                                                               "fuse.portal",
                                                               "fuse.xdg-document-portal",
                                                               "none",
                                                               "rootfs"};

// Nothing strips the "fuse." prefix before the lookup, so a type that can appear under both names,
// such as "sshfs" and "fuse.sshfs", needs both entries.
const std::set<std::string, std::less<>> kNetworkFileSystems = {
    "nfs",       "nfs4",       "cifs",   "smb3",        "smbfs",          "ncpfs",
    "9p",        "afs",        "coda",   "ceph",        "glusterfs",      "lustre",
    "sshfs",     "fuse.sshfs", "davfs",  "fuse.davfs2", "fuse.glusterfs", "fuse.rclone",
    "fuse.s3fs", "fuse.ceph",  "vboxsf", "virtiofs"};

// Left out on purpose: network and FUSE file systems (a server or a daemon
// answers); FAT, exFAT and NTFS (the first query may read the whole
// allocation table from a slow stick); CD and DVD file systems (UDF counts
// free blocks on the disc); overlay (it asks its upper or lower layer, which
// may be any of these).
const std::set<std::string, std::less<>> kSpaceFromMemory = {
    "ext2",  "ext3",  "ext4",   "xfs",      "btrfs", "f2fs",     "jfs",
    "tmpfs", "ramfs", "nilfs2", "squashfs", "erofs", "bcachefs",
};

}  // namespace

bool IsPseudoFileSystem(std::string_view fsType) { return kPseudoFileSystems.count(fsType) > 0; }

// A FUSE type that is not listed gives false here even if its daemon talks to a server, so false
// does not mean that a query is quick.
bool IsNetworkFileSystem(std::string_view fsType) { return kNetworkFileSystems.count(fsType) > 0; }

bool IsUserSpaceFileSystem(std::string_view fsType) {
  // The dot matters: "fuse.sshfs" passes, while "fusectl", which merely begins with the same
  // letters, does not.
  return fsType == "fuse" || fsType.starts_with("fuse.");
}

// "devtmpfs" gives false although it lives in memory too; it counts as a pseudo file system
// instead.
bool IsRamFileSystem(std::string_view fsType) { return fsType == "tmpfs" || fsType == "ramfs"; }

// Add a type to the set only when its query cannot block: a missing entry merely costs a bounded
// query, while a wrong one lets the caller's own thread hang. So "ext4" gives true and "overlay"
// false.
bool AnswersSpaceFromMemory(std::string_view fsType) {
  return kSpaceFromMemory.find(fsType) != kSpaceFromMemory.end();
}

}  // namespace host
