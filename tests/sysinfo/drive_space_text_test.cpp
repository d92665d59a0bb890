/*
 * Checks the text for a drive's free and total space, in bytes, kilobytes or megabytes.
 * DriveSpaceText takes a drive counted from one at A and a unit code, returns the text, and
 * reports the drive it used through its last argument. One suite varies the units on a fixed disk
 * and the other varies the kind of drive, which decides the words at the end. The remaining tests
 * cover decimal commas, drive numbers out of range and the number of space requests.
 */
#include "sysinfo/drive_space_text.h"

#include <gtest/gtest.h>

#include "scripted_drives.h"
#include "support/comma_locale.h"

namespace {

using sysinfo_test::ScriptedDrive;
using sysinfo_test::ScriptedDrives;
using sysinfo_test::WindowsType;

constexpr uint64_t kTiB = uint64_t(1) << 40;

// Leaves type and device type at their defaults, which the expected texts treat as a fixed disk
// with no words added.
ScriptedDrive Fixed(uint64_t free, uint64_t total) {
  ScriptedDrive d;
  d.space = dos::DiskSpace{free, total, 0};
  return d;
}

// Device type 7 makes the removable drive count as a floppy; a space of nullopt stands for an
// empty one.
ScriptedDrive Floppy(std::optional<dos::DiskSpace> space) {
  ScriptedDrive d;
  d.type = WindowsType::kRemovable;
  d.deviceType = 7;
  d.space = space;
  return d;
}

struct TextCase {
  const char* name;
  ScriptedDrive drive;
  uint8_t units;
  const char* text;
};

class DriveSpaceTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(DriveSpaceTextTest, ShowsFreeAndTotal) {
  ScriptedDrives drives({{'D', GetParam().drive}});
  // Starts at a value other than the expected 4, so the check below proves that DriveSpaceText
  // writes it.
  uint8_t selected = 0;
  EXPECT_EQ(DriveSpaceText(4, GetParam().units, selected), GetParam().text);
  EXPECT_EQ(selected, 4);
}

// A fixed drive that refuses the device-parameters request is taken for a RAM disk.
ScriptedDrive Ram() {
  ScriptedDrive d = Fixed(1024, 4096);
  d.deviceType.reset();
  return d;
}
// A non-zero cdCheckAx makes the remote drive a CD-ROM, and zero leaves it a network drive.
ScriptedDrive Remote(uint16_t cdCheckAx, std::optional<dos::DiskSpace> space) {
  ScriptedDrive d;
  d.type = WindowsType::kRemote;
  d.cdCheckAx = cdCheckAx;
  d.space = space;
  return d;
}

// The free figure keeps its fraction, but the total is cut to whole units: 3 megabytes less one
// byte shows as 2Mb. Free figures hold 15 significant digits, so 1048576.00048828125 ends at
// 1048576.00048828. Unit codes above 2 give an empty text.
INSTANTIATE_TEST_SUITE_P(
    Units, DriveSpaceTextTest,
    testing::Values(TextCase{"Bytes", Fixed(1536, 3072), 0, "1536 Bytes/  3072 Total"},
                    TextCase{"Kilobytes", Fixed(1536, 3072), 1, "1.5 Kb/  3Kb Total"},
                    TextCase{"Megabytes", Fixed(1536, 3072), 2, "0.00146484375 Mb/  0Mb Total"},
                    TextCase{"TotalTruncated", Fixed(0, 3 * 1048576 - 1), 2, "0 Mb/  2Mb Total"},
                    TextCase{"UnknownUnits", Fixed(1536, 3072), 3, ""},
                    TextCase{"TwoTerabytesInBytes", Fixed(kTiB + 512, 2 * kTiB), 0,
                             "1099511628288 Bytes/  2199023255552 Total"},
                    TextCase{"TwoTerabytesInKilobytes", Fixed(kTiB + 512, 2 * kTiB), 1,
                             "1073741824.5 Kb/  2147483648Kb Total"},
                    TextCase{"TwoTerabytesInMegabytes", Fixed(kTiB + 512, 2 * kTiB), 2,
                             "1048576.00048828 Mb/  2097152Mb Total"},
                    TextCase{"ThirtyTwoGigabytes", Fixed(uint64_t(32) << 30, uint64_t(64) << 30), 2,
                             "32768 Mb/  65536Mb Total"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The words for the kind follow the figures or the "Not found" text alike. Those for floppies and
// RAM disks end in a space and those for a CD-ROM do not; network and fixed drives get none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DriveSpaceTextTest,
    testing::Values(
        TextCase{"ReadableFloppy", Floppy(dos::DiskSpace{1536, 3072, 0}), 1,
                 "1.5 Kb/  3Kb Total is a Floppy disk "},
        TextCase{"EmptyFloppy", Floppy(std::nullopt), 2, "Not found Drive D is a Floppy disk "},
        TextCase{"RamDisk", Ram(), 1, "1 Kb/  4Kb Total is a Ramdisk "},
        TextCase{"CdRom", Remote(0x5AD4, dos::DiskSpace{0, 2048, 0}), 0,
                 "0 Bytes/  2048 Total is a CD-ROM"},
        TextCase{"CdRomWithoutDisc", Remote(0x5AD4, std::nullopt), 0,
                 "Not found Drive D is a CD-ROM"},
        TextCase{"Network", Remote(0, dos::DiskSpace{1024, 2048, 0}), 1, "1 Kb/  2Kb Total"},
        TextCase{"LostNetworkDrive", Remote(0, std::nullopt), 1, "Not found Drive D"},
        TextCase{"UnreadableFixed", ScriptedDrive{}, 1, "Not found Drive D"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(DriveSpaceText, ACommaLocaleGivesOneCommaAndTheSameDigits) {
  // 263680 bytes are 0.25146484375 of a megabyte, and the whole free figure is 8141057.5
  // kilobytes, so both units have a fraction to show the comma. Bytes have none and stay without
  // one.
  ScriptedDrives drives({{'D', Fixed(7950 * 1048576ull + 263680, 2 * kTiB)}});
  for (const char* name : testing_support::kCommaLocales) {
    testing_support::ScopedCommaLocale locale(name);
    ASSERT_TRUE(locale.Ready()) << name;
    uint8_t selected = 0;
    EXPECT_EQ(DriveSpaceText(4, 2, selected), "7950,25146484375 Mb/  2097152Mb Total") << name;
    EXPECT_EQ(DriveSpaceText(4, 1, selected), "8141057,5 Kb/  2147483648Kb Total") << name;
    EXPECT_EQ(DriveSpaceText(4, 0, selected), "8336442880 Bytes/  2199023255552 Total") << name;
  }
}

TEST(DriveSpaceText, InvalidDriveAsksNoSpace) {
  ScriptedDrives drives({{'C', Fixed(1, 2)}});
  uint8_t selected = 0;
  // Drive 17 is Q, which is not scripted. The number is still handed back in selected, although no
  // space is asked for.
  EXPECT_EQ(DriveSpaceText(17, 2, selected), " Invalid Drive ");
  EXPECT_EQ(selected, 17);
  EXPECT_EQ(drives.SpaceRequests(), 0u);
  EXPECT_EQ(drives.CallCount(0x36), 0u);
}

TEST(DriveSpaceText, DrivesAboveZShowC) {
  ScriptedDrives drives({{'C', Fixed(1536, 3072)}});
  // Z is 26, so 27 is the first number past it and 255 is the largest a uint8_t can hold. Both
  // fall back to C, and selected reports 3 rather than the number passed in.
  for (uint8_t drive : {27, 255}) {
    uint8_t selected = 0;
    EXPECT_EQ(DriveSpaceText(drive, 1, selected), "1.5 Kb/  3Kb Total");
    EXPECT_EQ(selected, 3);
  }
}

TEST(DriveSpaceText, AsksFreeAndTotalOfTheDriveInOneRequest) {
  ScriptedDrives drives({{'C', Fixed(1536, 3072)}});
  uint8_t selected = 0;
  EXPECT_EQ(DriveSpaceText(3, 0, selected), "1536 Bytes/  3072 Total");
  const auto calls = drives.fake().ExtendedDriveSpaceCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], 3);
}

}  // namespace
