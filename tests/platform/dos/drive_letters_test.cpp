/*
 * Checks how a mount table and a sysfs tree become DOS drive letters, and how Linux paths are then
 * placed on those drives. Most tests feed the same mount text and a fake tree to
 * dos::AssignDriveLetters and compare the resulting table; one passes an earlier table back in to
 * see that letters hold. The last test reads the real machine instead, so it asserts only what
 * holds on any Linux system.
 */
#include "platform/dos/drive_letters.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// A small sysfs tree: a fixed disk sda, a USB stick sdb, a CD-ROM sr0 and a
// floppy fd0, reachable through dev/block/<major:minor> as the kernel links them.
class FakeSysfs {
 public:
  // The process id keeps test processes running side by side apart. Two of these objects alive at
  // once in one process would share the folder, and the second would wipe the first. Clearing it
  // first matters because creating a symlink that already exists throws.
  FakeSysfs() : root_(fs::temp_directory_path() / ("drive_letters_" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    Disk("sda", "0", "0");
    Partition("sda", "sda1", "8:1");
    Disk("sdb", "1", "0");
    Partition("sdb", "sdb1", "8:17");
    // Like the USB stick, the CD-ROM drive is removable; in the tree its device type is what
    // differs.
    Disk("sr0", "1", "5");
    Link("sr0", "11:0");
    Disk("fd0", "1", "");
    Link("fd0", "2:0");
  }
  ~FakeSysfs() { fs::remove_all(root_); }
  const fs::path& root() const { return root_; }

 private:
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text << "\n";
  }
  void Disk(const std::string& name, const std::string& removable, const std::string& type) {
    Write(root_ / "block" / name / "removable", removable);
    // An empty type leaves the file out altogether, as for the floppy drive, so the reader has to
    // cope with its absence.
    if (!type.empty()) Write(root_ / "block" / name / "device" / "type", type);
  }
  // The partition's folder lies inside its disk's, so following 8:17 leads to block/sdb/sdb1, and
  // the parent folder names the disk.
  void Partition(const std::string& disk, const std::string& name, const std::string& majorMinor) {
    Write(root_ / "block" / disk / name / "partition", "1");
    Link(disk + "/" + name, majorMinor);
  }
  void Link(const std::string& underBlock, const std::string& majorMinor) {
    fs::create_directories(root_ / "dev" / "block");
    fs::create_directory_symlink(root_ / "block" / underBlock,
                                 root_ / "dev" / "block" / majorMinor);
  }
  fs::path root_;
};

// Lines in the format of /proc/self/mountinfo. Only the first has an optional field (shared:1), so
// the file system type must be found after the lone dash and not by a fixed position. The doubled
// backslash leaves \040 in the text, the kernel's escape for a space. Both /tmp lines are live
// mounts, the later one covering the earlier.
const char kMounts[] =
    "21 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "22 21 0:5 / /proc rw - proc proc rw\n"
    "23 21 0:6 / /sys rw - sysfs sysfs rw\n"
    "24 23 0:7 / /sys/fs/cgroup rw - tmpfs tmpfs rw\n"
    "25 21 0:8 / /dev rw - devtmpfs udev rw\n"
    "26 25 0:9 / /dev/shm rw - tmpfs tmpfs rw\n"
    "27 21 0:10 / /run rw - tmpfs tmpfs rw\n"
    "28 21 8:17 / /media/usb\\040stick rw - vfat /dev/sdb1 rw\n"
    "29 21 0:40 / /mnt/share rw - nfs4 server:/export rw\n"
    "30 21 0:41 / /home/u/remote rw - fuse.sshfs u@host: rw\n"
    "31 21 0:42 / /tmp rw - tmpfs tmpfs rw\n"
    "32 21 0:43 / /tmp rw - tmpfs tmpfs rw\n"
    "33 21 0:44 / /home/u/vault rw - fuse.gocryptfs /home/u/.vault rw\n";

std::map<char, std::string> Letters(const dos::DriveTable& table) {
  std::map<char, std::string> letters;
  for (const dos::Drive& drive : table.drives) letters[drive.letter] = drive.mountPoint;
  return letters;
}

}  // namespace

TEST(DriveLetters, AssignsLettersByTheRules) {
  FakeSysfs sys;
  const dos::DriveTable table = dos::AssignDriveLetters(kMounts, sys.root());
  // The proc, sysfs, cgroup and /dev mounts get no letter, /dev/shm included although it is tmpfs
  // like /run. The others follow in mount order from C on, and the empty CD-ROM drive comes after
  // them.
  const std::map<char, std::string> expected = {
      {'A', ""},  // floppy drive, no disk mounted
      {'C', "/"},
      {'D', "/run"},
      {'E', "/media/usb stick"},
      {'F', "/mnt/share"},
      {'G', "/home/u/remote"},
      {'H', "/tmp"},  // the upper of the two /tmp mounts
      {'I', "/home/u/vault"},
      {'J', ""},  // CD-ROM drive without a disc
  };
  EXPECT_EQ(Letters(table), expected);

  struct Row {
    char letter;
    dos::DriveHint hint;
    std::string disk;
  };
  // The vault's source is a local folder, yet as a FUSE mount it counts as a network drive. Mounts
  // with no block device in the tree have an empty disk.
  for (const Row& row : std::vector<Row>{{'A', dos::DriveHint::kFloppy, "fd0"},
                                         {'C', dos::DriveHint::kFixed, "sda"},
                                         {'D', dos::DriveHint::kRam, ""},
                                         {'E', dos::DriveHint::kRemovable, "sdb"},
                                         {'F', dos::DriveHint::kNetwork, ""},
                                         {'G', dos::DriveHint::kNetwork, ""},
                                         {'I', dos::DriveHint::kNetwork, ""},
                                         {'J', dos::DriveHint::kCdRom, "sr0"}}) {
    SCOPED_TRACE(row.letter);
    // Find may return null, and the assertion ends the test before the next lines use the pointer.
    ASSERT_NE(table.Find(row.letter), nullptr);
    EXPECT_EQ(table.Find(row.letter)->hint, row.hint);
    EXPECT_EQ(table.Find(row.letter)->disk, row.disk);
  }
  // Lookup ignores case: c finds drive C.
  EXPECT_EQ(table.Find('c')->device, "sda1");
  EXPECT_EQ(table.Find('F')->source, "server:/export");
  // 0:43 belongs to the second /tmp line; the mount point alone could not tell the two apart.
  EXPECT_EQ(table.Find('H')->majorMinor, "0:43");
}

TEST(DriveLetters, LettersStayWithTheirMountsAndDevices) {
  FakeSysfs sys;
  const dos::DriveTable before = dos::AssignDriveLetters(kMounts, sys.root());
  // /run goes away, a disc is mounted from the CD-ROM drive, a new mount comes.
  std::string after = kMounts;
  // Cuts from the start of mount 27 up to the start of mount 28, which removes exactly the /run
  // line.
  after.erase(after.find("27 21"), after.find("28 21") - after.find("27 21"));
  after += "35 21 11:0 / /media/cdrom ro - iso9660 /dev/sr0 ro\n";
  after += "36 21 0:50 / /mnt/new rw - tmpfs tmpfs rw\n";
  // With the earlier table given, the USB stick stays at E although D is free, and the new mount
  // fills that gap. The disc appears under J because 11:0 leads to sr0, whose drive already held
  // that letter while empty.
  const dos::DriveTable table = dos::AssignDriveLetters(after, sys.root(), &before);
  const std::map<char, std::string> expected = {
      {'A', ""},
      {'C', "/"},
      {'D', "/mnt/new"},
      {'E', "/media/usb stick"},
      {'F', "/mnt/share"},
      {'G', "/home/u/remote"},
      {'H', "/tmp"},
      {'I', "/home/u/vault"},
      {'J', "/media/cdrom"},
  };
  EXPECT_EQ(Letters(table), expected);
  EXPECT_EQ(table.Find('J')->hint, dos::DriveHint::kCdRom);
}

TEST(DriveLetters, LocatesPathsOnTheirDrives) {
  FakeSysfs sys;
  const dos::DriveTable table = dos::AssignDriveLetters(kMounts, sys.root());
  struct Row {
    std::string path;
    bool strict;
    std::string dos;  // "" for none
  };
  // Mount points match by whole path components, so /tmpfile is not on the /tmp drive. A trailing
  // slash is dropped except for the root itself. With strict off, a path on a mount without a
  // letter is named through the nearest lettered drive above it, here C.
  for (const Row& row : std::vector<Row>{
           {"/", true, "C:\\"},
           {"/usr/local/bin/", true, "C:\\usr\\local\\bin"},
           {"/media/usb stick/a/b", true, "E:\\a\\b"},
           {"/tmpfile", true, "C:\\tmpfile"},
           {"/tmp/x", true, "H:\\x"},
           {"/dev/shm/x", true, ""},  // on a mount without a letter
           {"/dev/shm/x", false, "C:\\dev\\shm\\x"},
       }) {
    SCOPED_TRACE(row.path);
    const auto located = dos::LocatePath(table, row.path, row.strict);
    EXPECT_EQ(located ? dos::DosPathText(*located) : "", row.dos);
  }
}

TEST(DriveLetters, SpaceIsAskedDirectlyOnlyWhereNoLookupCanHang) {
  FakeSysfs sys;
  // Mount 40 names 29, the NFS share, as its parent. Mount 41 has no entry in the fake tree, so
  // its answer has to come from the file system type.
  const std::string mounts = std::string(kMounts) +
                             "40 29 0:60 / /mnt/share/scratch rw - tmpfs tmpfs rw\n"
                             "41 21 0:61 / /mnt/xfs rw - xfs /dev/sdc1 rw\n";
  const dos::DriveTable table = dos::AssignDriveLetters(mounts, sys.root());
  struct Row {
    std::string mountPoint;
    bool direct;
  };
  for (const Row& row : std::vector<Row>{
           {"/", true},                    // ext4
           {"/run", true},                 // tmpfs
           {"/mnt/xfs", true},             // xfs
           {"/media/usb stick", false},    // vfat: the first query may read the whole FAT
           {"/mnt/share", false},          // nfs4
           {"/home/u/remote", false},      // FUSE
           {"/mnt/share/scratch", false},  // tmpfs, but the lookup crosses the share
       }) {
    SCOPED_TRACE(row.mountPoint);
    // Searched by mount point because this test does not depend on which letters the two added
    // mounts receive.
    const dos::Drive* found = nullptr;
    for (const dos::Drive& drive : table.drives)
      if (drive.mountPoint == row.mountPoint) found = &drive;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->spaceAnswersAtOnce, row.direct);
  }
}

TEST(DriveLetters, RootFileSystemOfThisMachineIsC) {
  const dos::DriveTable table = dos::CurrentDriveTable();
  ASSERT_NE(table.Root(), nullptr);
  EXPECT_EQ(table.Root()->mountPoint, "/");
  // A machine may have no drive A, so the null check comes first and keeps the hint from being
  // read through a null pointer.
  EXPECT_EQ(table.Find('A') == nullptr || table.Find('A')->hint == dos::DriveHint::kFloppy, true);
}
