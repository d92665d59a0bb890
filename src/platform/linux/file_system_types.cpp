#include "platform/linux/file_system_types.h"

#include <functional>
#include <set>
#include <string>

namespace host {
namespace {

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

const std::set<std::string, std::less<>> kNetworkFileSystems = {
    "nfs",       "nfs4",       "cifs",   "smb3",        "smbfs",          "ncpfs",
    "9p",        "afs",        "coda",   "ceph",        "glusterfs",      "lustre",
    "sshfs",     "fuse.sshfs", "davfs",  "fuse.davfs2", "fuse.glusterfs", "fuse.rclone",
    "fuse.s3fs", "fuse.ceph",  "vboxsf", "virtiofs"};

}  // namespace

bool IsPseudoFileSystem(std::string_view fsType) { return kPseudoFileSystems.count(fsType) > 0; }

bool IsNetworkFileSystem(std::string_view fsType) { return kNetworkFileSystems.count(fsType) > 0; }

bool IsRamFileSystem(std::string_view fsType) { return fsType == "tmpfs" || fsType == "ramfs"; }

}  // namespace host
