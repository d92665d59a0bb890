#pragma once
// True free and total space of a drive, 64 bits wide.
//
// DOS function 36h answers in 16-bit registers and so cannot describe a disk
// beyond 2 GB. This machine adds a request of its own for the real figures:
//
//   int 21h, AX = 7364h, DL = drive (one-based, 0 = the current drive),
//   buffer = 16 bytes; on return the buffer holds the free bytes (available
//   to the user) at offset 0 and the total bytes at offset 8, each 64-bit
//   little-endian. Carry set with AX = 000Fh for a drive that does not exist,
//   AX = 0015h for one that cannot be read (no disc, a mount that does not
//   answer).
//
// DriveSpace issues it through dos::Machine(), so a scripted machine answers
// it in tests.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace dos {

inline constexpr uint16_t kDriveSpace64 = 0x7364;
inline constexpr std::size_t kDriveSpace64Size = 16;

struct DiskSpace {
  uint64_t freeBytes = 0;  // available to an unprivileged user
  uint64_t totalBytes = 0;
  uint64_t blockSize = 0;  // the file system's fragment size; 0 when unknown
};

// Nothing for a drive that does not exist or cannot be read.
std::optional<DiskSpace> DriveSpace(uint8_t drive);

}  // namespace dos
