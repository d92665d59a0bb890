#pragma once
// The free and total space of a drive as the status panel shows it.
#include <cstdint>
#include <string>

inline constexpr uint8_t kUnitsBytes = 0, kUnitsKilobytes = 1, kUnitsMegabytes = 2;

// "<free> Bytes/  <total> Total", "<free> Kb/  <total>Kb Total" or
// "<free> Mb/  <total>Mb Total" for a one-based drive (1 = A), the free figure
// with its fraction and the total truncated; "Not found Drive X" when the
// drive cannot be read, and " is a Ramdisk ", " is a Floppy disk " or
// " is a CD-ROM" after either by kind. " Invalid Drive " for a drive that
// does not exist. Drive numbers above 26 mean C.
//
// selectedDrive receives the drive shown (the caller's selected-drive
// variable), before anything is asked of the drive.
std::string DriveSpaceText(uint8_t drive, uint8_t units, uint8_t& selectedDrive);
