/*
 * Checks how DriveKind, which counts drives from zero at A, refines the type that Windows reports.
 * A remote drive is settled by the CD-ROM check, and a removable or fixed one by the device type
 * from the device-parameters request. The table covers the outcomes of each branch, and the last
 * two tests count requests to show that a drive is asked only what its branch needs.
 */
#include "sysinfo/drive_kind.h"

#include <gtest/gtest.h>

#include "scripted_drives.h"

namespace {

using sysinfo_test::ScriptedDrive;
using sysinfo_test::ScriptedDrives;
using sysinfo_test::WindowsType;

// One scripted drive and its expected kind; the fields feed ScriptedDrive, apart from
// cdExtensions, which applies to the whole machine.
struct KindCase {
  const char* name;
  WindowsType type;
  std::optional<uint8_t> deviceType;  // nothing: the device-parameters request fails
  uint16_t cdCheckAx;
  bool cdExtensions;
  uint16_t kind;
};

class DriveKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(DriveKindTest, RefinesTheWindowsDriveType) {
  const KindCase& c = GetParam();
  ScriptedDrive d;
  d.type = c.type;
  d.deviceType = c.deviceType;
  d.cdCheckAx = c.cdCheckAx;
  ScriptedDrives drives({{'D', d}}, c.cdExtensions);
  EXPECT_EQ(DriveKind(3), c.kind);
}

// Short names at namespace scope keep each row of the table below on one line.
constexpr auto kRemote = WindowsType::kRemote, kRemovable = WindowsType::kRemovable,
               kFixed = WindowsType::kFixed, kUnknown = WindowsType::kUnknown;

// Removable drives of device types 0 to 4 and 7 to 9 are floppies; 5, 6, 10 or a failed request
// leave them plain removable. A fixed drive counts as a fixed disk only with type 5, so another
// type or a failed request makes it a RAM disk. An unknown Windows type is invalid even with type
// 5.
INSTANTIATE_TEST_SUITE_P(
    Branches, DriveKindTest,
    testing::Values(
        KindCase{"RemoteClaimedByCdRom", kRemote, std::nullopt, 0x5AD4, true, dkCdRom},
        KindCase{"RemoteNotClaimed", kRemote, std::nullopt, 0, true, dkNetwork},
        KindCase{"RemoteWithoutCdRomExtensions", kRemote, std::nullopt, 0x5AD4, false, dkNetwork},
        KindCase{"Removable360K", kRemovable, 0, 0, true, dkFloppy},
        KindCase{"Removable1440K", kRemovable, 7, 0, true, dkFloppy},
        KindCase{"Removable2880K", kRemovable, 9, 0, true, dkFloppy},
        KindCase{"RemovableType4", kRemovable, 4, 0, true, dkFloppy},
        KindCase{"RemovableType8", kRemovable, 8, 0, true, dkFloppy},
        KindCase{"RemovableFixedDiskType", kRemovable, 5, 0, true, dkRemovable},
        KindCase{"RemovableTapeType", kRemovable, 6, 0, true, dkRemovable},
        KindCase{"RemovableType10", kRemovable, 10, 0, true, dkRemovable},
        KindCase{"RemovableRequestFails", kRemovable, std::nullopt, 0, true, dkRemovable},
        KindCase{"FixedDisk", kFixed, 5, 0, true, dkFixed},
        KindCase{"FixedOtherType", kFixed, 7, 0, true, dkRamDisk},
        KindCase{"FixedRequestFails", kFixed, std::nullopt, 0, true, dkRamDisk},
        KindCase{"TypeUnknown", kUnknown, 5, 0, true, dkInvalid}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(DriveKind, MissingDriveIsInvalidWithoutFurtherRequests) {
  ScriptedDrives drives({{'C', ScriptedDrive{}}});
  // Index 3 is D, which is not scripted, and 26 lies one past Z, which is 25.
  EXPECT_EQ(DriveKind(3), dkInvalid);
  EXPECT_EQ(DriveKind(26), dkInvalid);
  EXPECT_EQ(drives.CallCount(0x440D), 0u);
  EXPECT_EQ(drives.CdChecks(), 0u);
}

TEST(DriveKind, AsksOnlyWhatTheWindowsTypeCallsFor) {
  ScriptedDrive e;
  e.type = WindowsType::kRemote;
  ScriptedDrives drives({{'C', ScriptedDrive{}}, {'E', e}});
  DriveKind(4);
  EXPECT_EQ(drives.CallCount(0x440D), 0u);
  EXPECT_EQ(drives.CdChecks(), 1u);
  // Empties the log so that the counts below belong to the second DriveKind call alone.
  drives.fake().ClearLog();
  DriveKind(2);
  EXPECT_EQ(drives.CallCount(0x440D), 1u);
  EXPECT_EQ(drives.CdChecks(), 0u);
}

}  // namespace
