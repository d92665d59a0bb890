#pragma once
// Free and total space of a drive, in bytes, 64 bits wide so that disks of
// any size show their true figures.
#include <cstdint>

// One-based drive numbers (1 = A, 0 = the current drive); -1 when the drive
// does not exist or cannot be read. Each call is a request of its own.
int64_t DriveFreeBytes(uint8_t drive);
int64_t DriveTotalBytes(uint8_t drive);

// Free space as a percentage 0.0-100.0 of the total; 0.0 when the drive
// cannot be read.
long double FreeDiskPercent(uint8_t drive);
