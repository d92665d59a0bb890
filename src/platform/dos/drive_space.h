#pragma once
// True free and total space of a drive, 64 bits wide.
//
// DOS function 36h answers in 16-bit registers and so cannot describe a disk
// beyond 2 GB. The real figures come from an extension of the DOS machine
// beyond DOS, DosMachine::ExtendedDriveSpace, which is no register call.
// DriveSpace asks it through dos::Machine(), so a scripted machine answers it
// in tests.
#include <cstdint>
#include <optional>

namespace dos {

struct DiskSpace {
  uint64_t freeBytes = 0;  // available to an unprivileged user
  uint64_t totalBytes = 0;
  uint64_t blockSize = 0;  // the file system's fragment size; 0 when unknown
};

// One-based drive (0 = the current drive); nothing for a drive that does not
// exist or cannot be read.
std::optional<DiskSpace> DriveSpace(uint8_t drive);

}  // namespace dos
