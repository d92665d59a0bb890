#pragma once
// What kind of drive a letter is: the Windows drive type, refined by the
// CD-ROM drive check for remote drives and by the device parameters for
// removable and fixed ones.
#include <cstdint>

inline constexpr uint16_t dkInvalid = 0;    // no such drive, or its type is unknown
inline constexpr uint16_t dkRemovable = 1;  // removable, not known as a floppy drive
inline constexpr uint16_t dkFixed = 2;      // hard disk
inline constexpr uint16_t dkNetwork = 3;    // remote, not a CD-ROM drive
inline constexpr uint16_t dkCdRom = 4;      // remote, claimed by the CD-ROM extensions
inline constexpr uint16_t dkFloppy = 5;
inline constexpr uint16_t dkRamDisk = 6;  // called fixed, but not reporting a fixed disk

// The kind of a zero-based drive (0 = A).
uint16_t DriveKind(uint16_t drive0);
