/*
 * Builds the status line in a fixed order: the drive number is settled and handed back, the drive
 * is classified, and its space is read only when the kind is valid. DriveSpaceText keeps the
 * one-based number for the space figures and converts it only for DriveKind.
 */
#include "sysinfo/drive_space_text.h"

#include "platform/rtl/short_string.h"
#include "sysinfo/disk_space.h"
#include "sysinfo/drive_kind.h"
#include "sysinfo/general_float_text.h"

namespace {

constexpr uint8_t kLastDrive = 26;
constexpr uint8_t kDriveC = 3;

std::string FiguresText(int64_t free, uint8_t drive, uint8_t units) {
  switch (units) {
    case kUnitsBytes:
      return std::to_string(free) + " Bytes/  " + std::to_string(DriveTotalBytes(drive)) + " Total";
    case kUnitsKilobytes:
      // 1536 free bytes give 1.5 here, while the total's integer division drops its remainder.
      return GeneralFloatText(free / 1024.0L) + " Kb/  " +
             std::to_string(DriveTotalBytes(drive) / 1024) + "Kb Total";
    case kUnitsMegabytes:
      return GeneralFloatText(free / 1048576.0L) + " Mb/  " +
             std::to_string(DriveTotalBytes(drive) / 1048576) + "Mb Total";
    default:
      return "";
  }
}

const char* KindSuffix(uint16_t kind) {
  switch (kind) {
    case dkRamDisk:
      return " is a Ramdisk ";
    case dkFloppy:
      return " is a Floppy disk ";
    case dkCdRom:
      return " is a CD-ROM";
    default:
      return "";
  }
}

}  // namespace

std::string DriveSpaceText(uint8_t drive, uint8_t units, uint8_t& selectedDrive) {
  if (drive > kLastDrive) drive = kDriveC;
  selectedDrive = drive;

  const uint16_t kind = DriveKind(uint16_t(drive - 1));
  if (kind == dkInvalid) return " Invalid Drive ";

  const DiskFiguresScope oneRequest;
  const int64_t free = DriveFreeBytes(drive);
  // A negative free figure marks a drive that could not be read; drive 3 becomes 'C' (3 + 64 =
  // 67).
  std::string text = free < 0 ? "Not found Drive " + std::string(1, char(drive + 64))
                              : FiguresText(free, drive, units);
  return CutText(text + KindSuffix(kind));
}
