#pragma once
// The drive letters that present the Linux file systems to DOS requests.
//
// C is the root file system. A and B are the floppy devices when the machine
// has them. The other letters go, from D on and in mount order, to the real
// mounted file systems, to the CD-ROM drives (which keep a letter with no disc
// in them, and then cannot be read) and to the RAM file systems (tmpfs,
// ramfs). Pseudo file systems (proc, sysfs, cgroup, devpts, ...) get no letter,
// nor does anything mounted inside one (/dev/shm, /sys/fs/cgroup), nor a mount
// hidden under a later mount on the same point. A letter keeps its mount (a
// floppy or CD-ROM letter, its device) for as long as that exists.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

enum class DriveHint { kFixed, kRemovable, kFloppy, kCdRom, kRam, kNetwork };

struct Drive {
  char letter = 0;
  std::string key;         // what the letter stays with: a mount or a device
  std::string mountPoint;  // empty when nothing is mounted (a drive without media)
  std::string source;      // the mount's source: "/dev/sda1", "server:/export", "tmpfs"
  std::string fsType;
  std::string majorMinor;  // of the mounted file system, "8:1"; empty when none
  std::string device;      // kernel name of the block device ("sda1"); empty when none
  std::string disk;        // kernel name of the whole disk ("sda"); empty when none
  DriveHint hint = DriveHint::kFixed;
  // A space query cannot hang: the file system answers from memory and the
  // path to its mount point crosses only such file systems.
  bool spaceAnswersAtOnce = false;

  bool mounted() const { return !mountPoint.empty(); }
};

// A visible mount, lettered or not, for finding the drive that holds a path.
struct VisibleMount {
  std::string mountPoint;
  char letter = 0;  // 0: the mount has no letter
};

struct DriveTable {
  std::vector<Drive> drives;  // ascending by letter
  std::vector<VisibleMount> mounts;

  const Drive* Find(char letter) const;  // either case
  const Drive* Root() const { return Find('C'); }
};

// A path as a drive and the rest below the drive's mount point ("" or
// "dir/sub", with slashes).
struct DrivePath {
  char letter = 0;
  std::string rest;
};

// Assigns the letters from a mountinfo text and a sysfs tree (normally /sys),
// keeping the letters of `previous` whose mount or device still exists.
DriveTable AssignDriveLetters(std::string_view mountinfo, const std::filesystem::path& sysRoot,
                              const DriveTable* previous = nullptr);

// The drive of an absolute path: the mount that holds it, when that mount
// has a letter (strict); otherwise, unless strict, the nearest lettered mount
// above it, which for an absolute path always exists (C at worst).
std::optional<DrivePath> LocatePath(const DriveTable& table, const std::string& absolutePath,
                                    bool strict);

// "D:\dir\sub" for a drive path.
std::string DosPathText(const DrivePath& path);

// The process's drive table, made again from /proc/self/mountinfo and /sys
// only when the mounts or the block devices change; letters stay as they were
// handed out. The shared form spares the copy.
std::shared_ptr<const DriveTable> SharedDriveTable();
DriveTable CurrentDriveTable();

}  // namespace dos
