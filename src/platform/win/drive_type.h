#pragma once
// GetDriveType: what kind of drive a zero-based drive number (0 = A) names,
// asked of the DOS machine in use (IOCTL 4409h: remote? then 4408h:
// removable?). CD-ROM drives are remote, as the CD-ROM redirector makes them.
#include <cstdint>

namespace win {

inline constexpr uint16_t DRIVE_NONE = 0;  // no such drive, or its type cannot be told
inline constexpr uint16_t DRIVE_REMOVABLE = 2;
inline constexpr uint16_t DRIVE_FIXED = 3;
inline constexpr uint16_t DRIVE_REMOTE = 4;

uint16_t GetDriveType(int drive0);

}  // namespace win
