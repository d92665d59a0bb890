/*
 * Checks the low-level drive queries against scripted drives: device parameters, the CD-ROM check,
 * the media ID, and free and total space. A test describes its drives by letter, runs a query,
 * then compares the result and often the logged request, since register contents matter as much as
 * the answer. Numbering differs by function: QueryDeviceParams and IsCdRomDrive count from zero at
 * A, while QueryMediaId and the space functions count from one. The later tests count space
 * requests to show when DiskFiguresScope lets figures be reused.
 */
#include <gtest/gtest.h>

#include "platform/win/global_dos_memory.h"
#include "scripted_drives.h"
#include "sysinfo/cd_rom_check.h"
#include "sysinfo/device_params.h"
#include "sysinfo/disk_space.h"
#include "sysinfo/media_id.h"

namespace {

using sysinfo_test::Geometry;
using sysinfo_test::ScriptedDrive;
using sysinfo_test::ScriptedDrives;
using sysinfo_test::WindowsType;

TEST(QueryDeviceParams, AsksForTheDefaultParametersOfTheDrive) {
  ScriptedDrive a;
  a.deviceType = 7;
  a.geometry = Geometry{80, 2, 18, 2880, 0};
  ScriptedDrives drives({{'A', a}});

  DeviceParamBlock block;
  // Dirties the block first, so the zero-filled request checked at the end proves that
  // QueryDeviceParams clears it before asking.
  block.bytes.fill(0xCC);
  ASSERT_TRUE(QueryDeviceParams(0, block));
  EXPECT_EQ(block.DeviceType(), 7);
  EXPECT_EQ(block.Cylinders(), 80);
  EXPECT_EQ(block.Heads(), 2);
  EXPECT_EQ(block.SectorsPerTrack(), 18);
  EXPECT_EQ(block.SmallTotalSectors(), 2880);

  const auto& request = drives.fake().Log().at(0);
  EXPECT_EQ(request.regs.ax, 0x440D);
  EXPECT_EQ(request.regs.bx, 1);  // one-based
  EXPECT_EQ(request.regs.cx, 0x0860);
  // The OR is zero only if each of these registers is zero, so one comparison covers them all.
  EXPECT_EQ(request.regs.dx | request.regs.si | request.regs.di | request.regs.bp |
                request.regs.ds | request.regs.es | request.regs.flags,
            0);
  EXPECT_EQ(request.bufferIn, std::vector<uint8_t>(38, 0));  // zero-filled, special functions 0
}

TEST(QueryDeviceParams, FailsOnCarry) {
  ScriptedDrive ram;
  // With no device type the scripted drive refuses the device-parameters request, although the
  // drive itself exists.
  ram.deviceType.reset();
  ScriptedDrives drives({{'D', ram}});
  DeviceParamBlock block;
  EXPECT_FALSE(QueryDeviceParams(3, block));
}

TEST(DeviceParamBlock, ReadsTheLargeTotalLittleEndian) {
  DeviceParamBlock block;
  // The lowest byte sits at offset 28, and the four together read as 0xF2345678. The top byte has
  // its high bit set so that a signed reading would show up as a wrong total.
  block.bytes[28] = 0x78;
  block.bytes[29] = 0x56;
  block.bytes[30] = 0x34;
  block.bytes[31] = 0xF2;
  EXPECT_EQ(block.LargeTotalSectors(), 0xF2345678u);
}

TEST(IsFloppyDeviceType, FloppyTypesAreZeroToFourAndSevenToNine) {
  // The counter is an int because a uint8_t could never reach 256 and the loop would not end.
  for (int type = 0; type < 256; ++type)
    EXPECT_EQ(IsFloppyDeviceType(uint8_t(type)), type <= 4 || (type >= 7 && type <= 9)) << type;
}

// One answer to the CD-ROM check. The NoExtensions row keeps the same non-zero ax as Claimed, so
// only the absent signature can make it fail.
struct CdCheckCase {
  const char* name;
  bool extensions;
  uint16_t ax;
  bool cdRom;
};

class IsCdRomDriveTest : public testing::TestWithParam<CdCheckCase> {};

TEST_P(IsCdRomDriveTest, NeedsTheSignatureAndANonZeroAx) {
  ScriptedDrive e;
  e.type = WindowsType::kRemote;
  e.cdCheckAx = GetParam().ax;
  ScriptedDrives drives({{'E', e}}, GetParam().extensions);

  EXPECT_EQ(IsCdRomDrive(4), GetParam().cdRom);
  const auto& request = drives.fake().Log().at(0);
  EXPECT_EQ(request.regs.ax, 0x150B);
  EXPECT_EQ(request.regs.cx, 4);  // zero-based
  EXPECT_EQ(request.regs.bx | request.regs.dx, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, IsCdRomDriveTest,
                         testing::Values(CdCheckCase{"Claimed", true, 0x5AD8, true},
                                         CdCheckCase{"NotClaimed", true, 0, false},
                                         CdCheckCase{"NoExtensions", false, 0x5AD8, false}),
                         [](const testing::TestParamInfo<CdCheckCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(QueryMediaId, ReadsTheBlockThroughARealModeCallAndFreesIt) {
  ScriptedDrive c;
  c.serial = 0x1A2B3C4D;
  ScriptedDrives drives({{'C', c}});

  MediaIdRecord record;
  ASSERT_TRUE(QueryMediaId(3, record));
  EXPECT_EQ(record.SerialNumber, 0x1A2B3C4D);
  EXPECT_EQ(record.VolumeLabel, "NO NAME    ");
  EXPECT_EQ(record.FileSystemType, "FAT16   ");

  // Exactly one call is required before the log is read, so entry 0 is surely the media ID
  // request.
  ASSERT_EQ(drives.RealModeCalls(), 1u);
  const auto& request = drives.fake().Log().at(0);
  EXPECT_EQ(request.realModeInterrupt, 0x21);
  EXPECT_EQ(request.call.eax, 0x440Du);
  EXPECT_EQ(request.call.ebx, 3u);
  EXPECT_EQ(request.call.ecx, 0x0866u);
  EXPECT_EQ(request.call.edx, 0u);
  // The request's ds names the block that carried the answer. It must be non-zero during the call,
  // yet lead to no memory once QueryMediaId has returned.
  EXPECT_NE(request.call.ds, 0);
  EXPECT_EQ(request.call.ss | request.call.sp, 0);  // the host's own stack
  EXPECT_TRUE(dos::ConventionalMemory(request.call.ds).empty()) << "block not freed";
}

TEST(QueryMediaId, SerialWithTheTopBitSetIsNegative) {
  ScriptedDrive c;
  c.serial = 0xF0E1D2C3;
  ScriptedDrives drives({{'C', c}});
  MediaIdRecord record;
  ASSERT_TRUE(QueryMediaId(3, record));
  // The serial is held as a signed 32-bit number, so the bits of 0xF0E1D2C3 come out as
  // -253635901.
  EXPECT_EQ(record.SerialNumber, int32_t(0xF0E1D2C3));
  EXPECT_LT(record.SerialNumber, 0);
}

TEST(QueryMediaId, FailuresLeaveTheRecordClearAndFreeTheBlock) {
  ScriptedDrives drives({{'C', ScriptedDrive{}}});  // no media ID: DOS sets carry
  // Each field starts with a value of its own, so finding them zero or empty afterwards proves
  // that the failed query cleared them.
  MediaIdRecord record{7, 1234, "LABEL", "FAT12"};
  EXPECT_FALSE(QueryMediaId(3, record));
  EXPECT_EQ(record.SerialNumber, 0);
  EXPECT_EQ(record.InfoLevel, 0);
  EXPECT_TRUE(record.VolumeLabel.empty());
  EXPECT_TRUE(record.FileSystemType.empty());

  // Replaces the handler so that the real-mode call itself fails, unlike the first query, where
  // the call works and DOS reports the error. The loop below then checks the blocks of both
  // queries.
  drives.fake().OnRealMode(0x21, 0x440D, [](dos::RealModeCallStruct&) { return false; });
  EXPECT_FALSE(QueryMediaId(3, record));  // the DPMI host fails
  for (const auto& request : drives.fake().Log())
    EXPECT_TRUE(dos::ConventionalMemory(request.call.ds).empty());
}

TEST(QueryMediaId, NoConventionalMemoryMeansNoRequest) {
  ScriptedDrive c;
  c.serial = 1;
  ScriptedDrives drives({{'C', c}});
  // Uses up conventional memory: blocks of 65520 bytes until none fits, then 16-byte blocks to
  // fill the gaps that remain. A result of zero ends each loop. The low word of a result is the
  // selector, which is kept because GlobalDosFree needs it.
  std::vector<uint16_t> held;
  while (const uint32_t block = win::GlobalDosAlloc(0x10000 - 16)) held.push_back(block & 0xFFFF);
  while (const uint32_t block = win::GlobalDosAlloc(16)) held.push_back(block & 0xFFFF);

  MediaIdRecord record;
  EXPECT_FALSE(QueryMediaId(3, record));
  EXPECT_EQ(drives.RealModeCalls(), 0u);
  for (uint16_t selector : held) win::GlobalDosFree(selector);
}

// Takes free before total, the order in which DiskSpace holds them; its third field stays zero
// here.
dos::DiskSpace Bytes(uint64_t free, uint64_t total) { return {free, total, 0}; }

TEST(DriveBytes, OneSpaceRequestEach) {
  ScriptedDrive c;
  c.space = Bytes(4096000, 12288000);
  ScriptedDrives drives({{'C', c}});
  EXPECT_EQ(DriveFreeBytes(3), 4096000);
  EXPECT_EQ(DriveTotalBytes(3), 12288000);
  // Two requests for two figures: with no DiskFiguresScope alive, nothing is kept from one call to
  // the next.
  ASSERT_EQ(drives.SpaceRequests(), 2u);
  EXPECT_EQ(drives.fake().ExtendedDriveSpaceCalls()[0], 3);
  EXPECT_EQ(DriveTotalBytes(0), 12288000);  // the current drive
}

TEST(DriveBytes, MinusOneForMissingAndUnreadableDrives) {
  ScriptedDrives drives({{'A', ScriptedDrive{}}});
  EXPECT_EQ(DriveFreeBytes(1), -1);  // no disk in A
  EXPECT_EQ(DriveTotalBytes(1), -1);
  EXPECT_EQ(DriveFreeBytes(2), -1);  // no drive B
  EXPECT_EQ(DriveTotalBytes(2), -1);
}

// One terabyte is 2 to the power 40, so a figure cut to 32 bits would come out as zero.
TEST(DriveBytes, FiguresBeyondThirtyTwoBits) {
  ScriptedDrive c;
  c.space = Bytes(uint64_t(1) << 40, uint64_t(2) << 40);  // 1 TB free of 2 TB
  ScriptedDrives drives({{'C', c}});
  EXPECT_EQ(DriveFreeBytes(3), int64_t(1) << 40);
  EXPECT_EQ(DriveTotalBytes(3), int64_t(2) << 40);
  EXPECT_DOUBLE_EQ(double(FreeDiskPercent(3)), 50.0);
}

// One drive and its expected free share. A space of nullopt makes the drive unreadable, and the
// NoSize row has a total of zero, which must give 0 percent and not a division by zero.
struct PercentCase {
  const char* name;
  std::optional<dos::DiskSpace> space;
  long double percent;
};

class FreeDiskPercentTest : public testing::TestWithParam<PercentCase> {};

TEST_P(FreeDiskPercentTest, ShareOfTheTotal) {
  ScriptedDrive c;
  c.space = GetParam().space;
  ScriptedDrives drives({{'C', c}});
  // Narrowed to double because the comparison works on doubles; it allows a few units in the last
  // place, which a share such as 100/3 needs.
  EXPECT_DOUBLE_EQ(double(FreeDiskPercent(3)), double(GetParam().percent));
}

INSTANTIATE_TEST_SUITE_P(Drives, FreeDiskPercentTest,
                         testing::Values(PercentCase{"Full", Bytes(0, 3000), 0.0L},
                                         PercentCase{"Empty", Bytes(3000, 3000), 100.0L},
                                         PercentCase{"Third", Bytes(1000, 3000), 100.0L / 3},
                                         PercentCase{"NoSize", Bytes(0, 0), 0.0L},
                                         PercentCase{"Unreadable", std::nullopt, 0.0L}),
                         [](const testing::TestParamInfo<PercentCase>& info) {
                           return std::string(info.param.name);
                         });

// An unreadable drive gives 0 percent, not the -1 of the byte functions. The single request shows
// that no second one follows a failure.
TEST(FreeDiskPercent, AsksTheTotalFirstAndStopsWhenUnreadable) {
  ScriptedDrives drives({{'A', ScriptedDrive{}}});
  EXPECT_EQ(FreeDiskPercent(1), 0.0L);
  EXPECT_EQ(drives.SpaceRequests(), 1u);
}

TEST(FreeDiskPercent, FreeAndTotalFromOneRequest) {
  ScriptedDrive c;
  c.space = Bytes(1000, 4000);
  ScriptedDrives drives({{'C', c}});
  EXPECT_DOUBLE_EQ(double(FreeDiskPercent(3)), 25.0);
  EXPECT_EQ(drives.SpaceRequests(), 1u);
}

// C and D cost one request each, two in all, though five figures are read inside the scopes. The
// inner scope shares the outer one's figures and does not drop them when it ends, so C still
// reports 1000 free after its script changes to 0. Only the read after the outer scope ends makes
// the third request and sees the 0.
TEST(DiskFiguresScope, EachDriveIsAskedOnceWhileTheOutermostScopeLives) {
  ScriptedDrive c, d;
  c.space = Bytes(1000, 4000);
  d.space = Bytes(10, 20);
  ScriptedDrives drives({{'C', c}, {'D', d}});
  {
    const DiskFiguresScope refresh;
    EXPECT_EQ(DriveFreeBytes(3), 1000);
    EXPECT_EQ(DriveTotalBytes(4), 20);
    {
      const DiskFiguresScope inner;
      EXPECT_EQ(DriveTotalBytes(3), 4000);
      EXPECT_DOUBLE_EQ(double(FreeDiskPercent(4)), 50.0);
    }
    drives['C'].space = Bytes(0, 4000);  // kept until the scope ends
    EXPECT_EQ(DriveFreeBytes(3), 1000);
    EXPECT_EQ(drives.SpaceRequests(), 2u);
  }
  EXPECT_EQ(DriveFreeBytes(3), 0);
  EXPECT_EQ(drives.SpaceRequests(), 3u);
}

TEST(DiskFiguresScope, AnUnreadableDriveIsAskedOnceToo) {
  ScriptedDrives drives({{'A', ScriptedDrive{}}});
  const DiskFiguresScope refresh;
  // The failure is kept like a figure: the next two calls give their own failure values, -1 and 0
  // percent, without asking again.
  EXPECT_EQ(DriveFreeBytes(1), -1);
  EXPECT_EQ(DriveTotalBytes(1), -1);
  EXPECT_EQ(FreeDiskPercent(1), 0.0L);
  EXPECT_EQ(drives.SpaceRequests(), 1u);
}

}  // namespace
