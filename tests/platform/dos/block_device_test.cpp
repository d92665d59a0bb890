/*
 * Checks the DOS device parameters that dos::BlockDeviceParams works out for a drive and
 * dos::WriteDeviceParams lays out as bytes. A small sysfs tree gives the sizes and the partition's
 * start, and a function passed in answers for the kernel's geometry query, so no real disk is
 * needed. Each test describes a drive by hint, device and disk, then checks the returned fields or
 * the bytes at their offsets.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/dos/block_device_ioctl.h"
#include "support/env_guards.h"

namespace fs = std::filesystem;

namespace {

// The temporary stream closes at the end of its statement, so the text is in the file before the
// caller goes on.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text << "\n";
}

// class/block entries of a 1 TB disk sda with a partition sda1 from sector
// 2048, and of a floppy drive fd0.
class FakeBlockSysfs {
 public:
  // The partition fills the disk after its start: 1953525168 - 2048 = 1953523120. Only sda has a
  // logical_block_size.
  FakeBlockSysfs() {
    const fs::path block = dir_.path() / "class" / "block";
    Write(block / "sda" / "size", "1953525168");
    Write(block / "sda" / "queue" / "logical_block_size", "512");
    Write(block / "sda1" / "size", "1953523120");
    Write(block / "sda1" / "start", "2048");
    Write(block / "fd0" / "size", "2880");
  }
  const fs::path& root() const { return dir_.path(); }

 private:
  testing_support::TempDir dir_;
};

dos::Drive DiskDrive(dos::DriveHint hint, std::string device, std::string disk) {
  dos::Drive drive;
  drive.letter = 'C';
  drive.hint = hint;
  drive.device = std::move(device);
  drive.disk = std::move(disk);
  drive.mountPoint = "/";
  return drive;
}

uint16_t Word(const std::vector<uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
// The low word comes first: 1953523120 is 26032 + 29808 * 65536. The cast precedes the shift
// because a 16-bit value promotes to int, which cannot hold a shifted high word of 32768 or more.
uint32_t Dword(const std::vector<uint8_t>& b, std::size_t at) {
  return Word(b, at) | uint32_t(Word(b, at + 2)) << 16;
}

std::optional<dos::DriveGeometry> NoKernelGeometry(const std::string&) { return std::nullopt; }

}  // namespace

TEST(BlockDeviceParams, FixedDiskWithoutRightsGetsADerivedGeometry) {
  FakeBlockSysfs sys;
  const auto params = dos::BlockDeviceParams(DiskDrive(dos::DriveHint::kFixed, "sda1", "sda"),
                                             sys.root(), NoKernelGeometry, 4096);
  ASSERT_TRUE(params);
  std::vector<uint8_t> block(dos::kDeviceParamsSize, 0);
  dos::WriteDeviceParams(*params, block);
  EXPECT_EQ(block[1], 5);
  EXPECT_EQ(Word(block, 2) & 1, 1);  // not removable
  // 1953525168 / (255 * 63) gives the 121601; cut to 16 bits it would read 56065, so the field is
  // capped instead.
  EXPECT_EQ(Word(block, 4), 65535);  // 121601 cylinders do not fit 16 bits
  EXPECT_EQ(Word(block, 7), 512);
  EXPECT_EQ(block[9], 8);         // 4 KB clusters
  EXPECT_EQ(Word(block, 15), 0);  // too large for the small field
  EXPECT_EQ(Word(block, 20), 63);
  EXPECT_EQ(Word(block, 22), 255);
  EXPECT_EQ(Dword(block, 24), 2048u);        // hidden sectors before the partition
  EXPECT_EQ(Dword(block, 28), 1953523120u);  // the partition's sectors
}

TEST(BlockDeviceParams, KernelGeometryRemovableMediaAndFloppies) {
  FakeBlockSysfs sys;
  // A query for another device fails the test, so the floppy and the drive without a disk must be
  // answered without the kernel.
  auto kernel = [](const std::string& device) -> std::optional<dos::DriveGeometry> {
    EXPECT_EQ(device, "sda1");
    return dos::DriveGeometry{1234, 16, 32};
  };
  auto stick = dos::BlockDeviceParams(DiskDrive(dos::DriveHint::kRemovable, "sda1", "sda"),
                                      sys.root(), kernel, 0);
  ASSERT_TRUE(stick);
  EXPECT_EQ(stick->chs.heads, 16u);
  EXPECT_EQ(stick->chs.sectorsPerTrack, 32u);
  EXPECT_EQ(stick->chs.cylinders, 65535u);  // from the size, not the wrapped 16-bit count
  EXPECT_TRUE(stick->removableMedia);

  auto floppy =
      dos::BlockDeviceParams(DiskDrive(dos::DriveHint::kFloppy, "", "fd0"), sys.root(), kernel, 0);
  ASSERT_TRUE(floppy);
  std::vector<uint8_t> block(dos::kDeviceParamsSize, 0);
  dos::WriteDeviceParams(*floppy, block);
  EXPECT_EQ(block[1], 7);  // 1.44 MB
  EXPECT_EQ(Word(block, 4), 80);
  // 80 cylinders * 2 heads * 18 sectors = 2880 fits 16 bits, so the field at 28 stays 0.
  EXPECT_EQ(Word(block, 15), 2880);
  EXPECT_EQ(Word(block, 20), 18);
  EXPECT_EQ(Word(block, 22), 2);
  EXPECT_EQ(Dword(block, 28), 0u);

  EXPECT_FALSE(
      dos::BlockDeviceParams(DiskDrive(dos::DriveHint::kFixed, "", ""), sys.root(), kernel, 0));
}

TEST(BlockDeviceParams, WholeDiskDriveHasTheDisksSizeAndNoHiddenSectors) {
  FakeBlockSysfs sys;
  const auto params = dos::BlockDeviceParams(DiskDrive(dos::DriveHint::kFixed, "sda", "sda"),
                                             sys.root(), NoKernelGeometry, 4096);
  ASSERT_TRUE(params);
  EXPECT_EQ(params->totalSectors, 1953525168u);
  // The whole disk has no start file, which counts as starting at sector 0.
  EXPECT_EQ(params->hiddenSectors, 0u);
  EXPECT_FALSE(dos::BlockDeviceParams(DiskDrive(dos::DriveHint::kFixed, "sdz1", "sdz"), sys.root(),
                                      NoKernelGeometry, 4096));  // no such disk
}
