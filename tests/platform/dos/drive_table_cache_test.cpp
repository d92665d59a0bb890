#include "platform/dos/drive_table_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/linux/block_devices.h"
#include "platform/linux/mount_table_watch.h"
#include "support/env_guards.h"

namespace fs = std::filesystem;

namespace {

// A mount table that changes only when the test says so, and counts how
// often it is read.
class ScriptedMountTable : public host::MountTableWatch {
 public:
  explicit ScriptedMountTable(std::string text) : text_(std::move(text)) {}
  std::optional<std::string> ReadIfChanged() override {
    if (!changed_) return std::nullopt;
    changed_ = false;
    ++reads;
    return text_;
  }
  void Change(std::string text) {
    text_ = std::move(text);
    changed_ = true;
  }
  int reads = 0;

 private:
  std::string text_;
  bool changed_ = true;
};

// A sysfs tree with the disk vda and a place to plug a CD-ROM drive into.
class PluggableSysfs {
 public:
  PluggableSysfs() {
    Write(root() / "block" / "vda" / "removable", "0");
    Link("vda", "254:0");
  }
  const fs::path& root() const { return dir_.path(); }
  void PlugCdRom(const std::string& name, const std::string& majorMinor) {
    Write(root() / "block" / name / "removable", "1");
    Write(root() / "block" / name / "device" / "type", "5");
    Link(name, majorMinor);
  }
  void Unplug(const std::string& name, const std::string& majorMinor) {
    fs::remove_all(root() / "block" / name);
    fs::remove(root() / "dev" / "block" / majorMinor);
  }

 private:
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text << "\n";
  }
  void Link(const std::string& name, const std::string& majorMinor) {
    fs::create_directories(root() / "dev" / "block");
    fs::create_directory_symlink(root() / "block" / name, root() / "dev" / "block" / majorMinor);
  }
  testing_support::TempDir dir_;
};

const std::string kRootOnly = "21 1 254:0 / / rw - ext4 /dev/vda rw\n";
const std::string kWithShare = kRootOnly + "30 21 0:40 / /mnt/share rw - nfs4 server:/x rw\n";
const std::string kWithScratch = kRootOnly + "31 21 0:41 / /mnt/scratch rw - tmpfs tmpfs rw\n";

std::map<char, std::string> Letters(const dos::DriveTable& table) {
  std::map<char, std::string> letters;
  for (const dos::Drive& drive : table.drives) letters[drive.letter] = drive.mountPoint;
  return letters;
}

// The cache's sources: the scripted mount table and the block devices of a
// sysfs tree.
dos::DriveTableSources SourcesOf(std::shared_ptr<ScriptedMountTable> mounts,
                                 const std::filesystem::path& sysRoot) {
  auto names = std::make_shared<host::BlockDeviceNames>(sysRoot);
  return {[mounts] { return mounts->ReadIfChanged(); }, [names] { return names->Read(); }, sysRoot};
}

}  // namespace

TEST(DriveTableCache, KeepsTheTableUntilTheMountTableChanges) {
  PluggableSysfs sys;
  auto shared = std::make_shared<ScriptedMountTable>(kWithShare);
  ScriptedMountTable& mounts = *shared;
  dos::DriveTableCache cache(SourcesOf(shared, sys.root()));

  const auto first = cache.Current();
  EXPECT_EQ(Letters(*first), (std::map<char, std::string>{{'C', "/"}, {'D', "/mnt/share"}}));
  EXPECT_EQ(cache.Current(), first);  // the very same table, not made again
  EXPECT_EQ(mounts.reads, 1);

  // A change the kernel signals but that leaves the text as it was.
  mounts.Change(kWithShare);
  EXPECT_EQ(cache.Current(), first);

  // The share goes, a scratch mount comes: the table is made again, and
  // later lookups keep the new one.
  mounts.Change(kWithScratch);
  const auto second = cache.Current();
  EXPECT_NE(second, first);
  EXPECT_EQ(Letters(*second), (std::map<char, std::string>{{'C', "/"}, {'D', "/mnt/scratch"}}));
  EXPECT_EQ(cache.Current(), second);
  EXPECT_EQ(mounts.reads, 3);

  // Letters handed out stay with their mounts across the change.
  mounts.Change(kWithScratch + "32 21 0:42 / /mnt/share rw - nfs4 server:/x rw\n");
  EXPECT_EQ(Letters(*cache.Current()),
            (std::map<char, std::string>{{'C', "/"}, {'D', "/mnt/scratch"}, {'E', "/mnt/share"}}));
}

TEST(DriveTableCache, APluggedDriveChangesTheTableWithoutAMountChange) {
  PluggableSysfs sys;
  dos::DriveTableCache cache(
      SourcesOf(std::make_shared<ScriptedMountTable>(kRootOnly), sys.root()));
  const auto before = cache.Current();
  EXPECT_EQ(before->Find('D'), nullptr);

  sys.PlugCdRom("sr0", "11:0");
  const auto plugged = cache.Current();
  ASSERT_NE(plugged->Find('D'), nullptr);
  EXPECT_EQ(plugged->Find('D')->hint, dos::DriveHint::kCdRom);
  EXPECT_FALSE(plugged->Find('D')->mounted());
  EXPECT_EQ(cache.Current(), plugged);

  sys.Unplug("sr0", "11:0");
  EXPECT_EQ(cache.Current()->Find('D'), nullptr);
}
