/*
 * Checks the line of text that describes a drive's geometry and serial number. Each case scripts
 * one drive, and DriveGeometryText, which counts drives from one at A, builds the line from the
 * device parameters and the media ID. A missing media ID only turns the serial into 0, while
 * missing device parameters reduce the whole text to a single space.
 */
#include "sysinfo/drive_geometry_text.h"

#include <gtest/gtest.h>

#include "scripted_drives.h"

namespace {

using sysinfo_test::Geometry;
using sysinfo_test::ScriptedDrive;
using sysinfo_test::ScriptedDrives;
using sysinfo_test::WindowsType;

// Geometry lists cylinders, heads, sectors per track, then the small and the large sector total. A
// serial of nullopt leaves the drive without a media ID.
ScriptedDrive WithGeometry(Geometry geometry, std::optional<uint32_t> serial) {
  ScriptedDrive d;
  d.geometry = geometry;
  d.serial = serial;
  return d;
}

struct GeometryCase {
  const char* name;
  ScriptedDrive drive;
  const char* text;
};

class DriveGeometryTextTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(DriveGeometryTextTest, ShowsGeometryAndSerial) {
  ScriptedDrives drives({{'A', GetParam().drive}});
  EXPECT_EQ(DriveGeometryText(1), GetParam().text);
}

ScriptedDrive FloppyWithoutMediaId() {
  ScriptedDrive d = WithGeometry({80, 2, 18, 2880, 0}, std::nullopt);
  d.type = WindowsType::kRemovable;
  d.deviceType = 7;
  return d;
}

// Geometry and serial are filled in all the same, so the expected blank text shows that neither is
// used once the request fails.
ScriptedDrive WithoutDeviceParams() {
  ScriptedDrive d = WithGeometry({80, 2, 18, 2880, 0}, 1234);
  d.deviceType.reset();
  return d;
}

// The two sector totals are added, so 100 and 200000 show as 200100. The serial prints as a signed
// number: 0xF0E1D2C3 less 2 to the power 32 is -253635901.
INSTANTIATE_TEST_SUITE_P(
    Drives, DriveGeometryTextTest,
    testing::Values(
        GeometryCase{"FloppyWithoutMediaId", FloppyWithoutMediaId(),
                     "Cyls=80 Heads=2 sec/trk=18 total sectors=2880 Serial No is 0"},
        GeometryCase{"BothSectorCounts", WithGeometry({1024, 16, 63, 100, 200000}, 0x12345678),
                     "Cyls=1024 Heads=16 sec/trk=63 total sectors=200100 Serial No is 305419896"},
        GeometryCase{"LargeCountOnly", WithGeometry({65535, 255, 63, 0, 4000000000u}, 1),
                     "Cyls=65535 Heads=255 sec/trk=63 total sectors=4000000000 Serial No is 1"},
        GeometryCase{"SerialWithTopBitSet", WithGeometry({1, 1, 1, 1, 0}, 0xF0E1D2C3),
                     "Cyls=1 Heads=1 sec/trk=1 total sectors=1 Serial No is -253635901"},
        GeometryCase{"NoDeviceParams", WithoutDeviceParams(), " "}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST(DriveGeometryText, InvalidDriveAsksNothingMore) {
  ScriptedDrives drives({{'C', ScriptedDrive{}}});
  EXPECT_EQ(DriveGeometryText(1), " ");
  EXPECT_EQ(drives.RealModeCalls(), 0u);
  EXPECT_EQ(drives.CallCount(0x440D), 0u);
}

TEST(DriveGeometryText, AsksMediaIdOfTheOneBasedDrive) {
  ScriptedDrives drives({{'C', WithGeometry({1, 1, 1, 1, 0}, 42)}});
  EXPECT_EQ(DriveGeometryText(3), "Cyls=1 Heads=1 sec/trk=1 total sectors=1 Serial No is 42");
  // Reading the last log entry relies on the device parameters being asked for after the media ID.
  EXPECT_EQ(drives.fake().Log().back().regs.bx, 3);  // device parameters of C
  bool askedMediaId = false;
  for (const auto& request : drives.fake().Log())
    if (request.kind == FakeDosMachine::Kind::kRealMode) askedMediaId = request.call.ebx == 3;
  EXPECT_TRUE(askedMediaId);
}

}  // namespace
