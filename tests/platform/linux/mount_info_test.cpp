// The mount table's text: how its lines split into fields, and the table of a
// process whose root is not a mount point (a chroot), where drive C still
// finds the file system of "/".
#include "platform/linux/mount_info.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/drive_letters.h"

namespace {

// What a chroot in /srv/root sees: only the mounts bound below its root.
constexpr char kChrootTable[] =
    "26 32 0:24 / /proc rw - proc proc rw\n"
    "28 32 0:9 / /dev rw - devtmpfs devtmpfs rw\n";
// The first process's table outside it: "/" among a bound subdirectory of
// the same disk and another disk.
constexpr char kOutsideTable[] =
    "40 32 254:0 /srv/root /mnt/bound rw - ext4 /dev/vda rw\n"
    "32 2 254:0 / / rw - ext4 /dev/vda rw\n"
    "33 32 8:17 / /media/usb\\040stick rw - vfat usb\\040stick rw\n";

TEST(MountInfo, ATableWithoutARootGetsTheFileSystemOfRootByItsDevice) {
  struct Case {
    const char* name;
    std::string own, rootDevice, wider, fallback;
    std::string type, source;  // of "/" in the completed table; "" for none
  };
  const Case cases[] = {
      {"own root stands", std::string(kOutsideTable), "8:17", "", "xfs", "ext4", "/dev/vda"},
      {"chroot, witness outside", kChrootTable, "254:0", kOutsideTable, "xfs", "ext4", "/dev/vda"},
      {"another disk, a blank in its source", kChrootTable, "8:17", kOutsideTable, "", "vfat",
       "usb stick"},
      {"no witness: statfs type", kChrootTable, "254:0", "", "btrfs", "btrfs", "none"},
      {"nothing known", kChrootTable, "254:0", "", "", "unknown", "none"},
      {"no device", kChrootTable, "", kOutsideTable, "ext4", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string table = host::WithRootMount(c.own, c.rootDevice, c.wider, c.fallback);
    const host::MountEntry* root = nullptr;
    const auto mounts = host::ParseMountInfo(table);
    for (const host::MountEntry& mount : mounts)
      if (mount.mountPoint == "/") root = &mount;
    if (c.type.empty()) {
      EXPECT_EQ(root, nullptr);
      EXPECT_EQ(table, c.own);
      continue;
    }
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->fsType, c.type);
    EXPECT_EQ(root->source, c.source);
    EXPECT_EQ(root->root, "/");
    // The mounts that were there stay, each once.
    EXPECT_EQ(mounts.size(), host::ParseMountInfo(c.own).size() + (c.own == table ? 0 : 1));

    const dos::DriveTable drives = dos::AssignDriveLetters(table, "/nonexistent-sys");
    ASSERT_NE(drives.Root(), nullptr);
    EXPECT_EQ(drives.Root()->mountPoint, "/");
    EXPECT_EQ(drives.Root()->fsType, c.type);
    const auto located = dos::LocatePath(drives, "/home/user", /*strict=*/false);
    ASSERT_TRUE(located);
    EXPECT_EQ(located->letter, 'C');
  }
}

TEST(MountInfo, TheAddedRootTakesAnUnusedMountId) {
  const std::string table = host::WithRootMount(kChrootTable, "254:0", kOutsideTable, "");
  const auto mounts = host::ParseMountInfo(table);
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts.back().mountPoint, "/");
  EXPECT_NE(mounts.back().id, 26);
  EXPECT_NE(mounts.back().id, 28);
}

// Fields stand between blanks of any kind and number; a line counts only
// with the "-" separator after at least six fields and a type and a source
// after it.
TEST(MountInfo, LinesSplitAtAnyBlanks) {
  struct Case {
    const char* line;
    bool parsed;
    const char* mountPoint = "";
    const char* source = "";
  };
  const Case cases[] = {
      {"26\t32  0:24\t/ /proc rw - proc proc rw", true, "/proc", "proc"},
      {"26 32 0:24 / /proc\v rw -\fproc\rproc\n", true, "/proc", "proc"},
      {"26 32 0:24 / /proc rw shared:1 master:2 - proc proc rw extra text", true, "/proc", "proc"},
      {"26 32 0:24 / /p\\040q\\04 rw - proc a\\134b rw", true, "/p q\\04", "a\\b"},
      {"26 32 0:24 / /proc rw proc proc rw", false},
      {"26 32 0:24 / /proc - proc proc rw", false},
      {"26 32 0:24 / /proc rw -- proc proc", false},
      {"26 32 0:24 / /proc rw - proc", false},
      {"+26 32 0:24 / /proc rw - proc proc rw", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto mounts = host::ParseMountInfo(c.line);
    ASSERT_EQ(mounts.size(), c.parsed ? 1u : 0u);
    if (!c.parsed) continue;
    EXPECT_EQ(mounts[0].id, 26);
    EXPECT_EQ(mounts[0].parentId, 32);
    EXPECT_EQ(mounts[0].majorMinor, "0:24");
    EXPECT_EQ(mounts[0].root, "/");
    EXPECT_EQ(mounts[0].mountPoint, c.mountPoint);
    EXPECT_EQ(mounts[0].fsType, "proc");
    EXPECT_EQ(mounts[0].source, c.source);
  }
  // Lines end at line feeds only; the last needs none.
  EXPECT_EQ(host::ParseMountInfo("1 0 8:1 / / rw - ext4 a rw\n\n2 1 8:2 / /b rw - ext4 b").size(),
            2u);
}

}  // namespace
