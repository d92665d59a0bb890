#pragma once
// What the type of a mounted file system (as mountinfo names it: "ext4",
// "nfs4", "fuse.sshfs") tells about it: whether it holds files at all, lives
// on another machine or only in memory, whether a space query can hang.
#include <string_view>

namespace host {

// The kernel's own interfaces and the like (proc, sysfs, cgroup, devpts, the
// desktop's portal and lxcfs servers, ...): nothing a user keeps files on.
bool IsPseudoFileSystem(std::string_view fsType);

// Served by another machine over the network (NFS, SMB, sshfs, 9p, ...).
bool IsNetworkFileSystem(std::string_view fsType);

// Served by a process of the machine through FUSE ("fuse", "fuse.gocryptfs";
// not "fuseblk", which stands on a block device of its own).
bool IsUserSpaceFileSystem(std::string_view fsType);

// Kept in memory only (tmpfs, ramfs).
bool IsRamFileSystem(std::string_view fsType);

// Free and total space answered by the kernel from counters it keeps in
// memory, without a request to a server, a daemon or the medium: a space
// query on such a file system cannot hang, so it needs no time bound.
bool AnswersSpaceFromMemory(std::string_view fsType);

}  // namespace host
