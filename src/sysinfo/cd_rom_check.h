#pragma once
// The CD-ROM extensions' drive check (int 2Fh, AX = 150Bh).
#include <cstdint>

// True when the CD-ROM extensions are installed (BX = 0ADADh on return) and
// claim the zero-based drive (0 = A) as one of theirs (AX non-zero).
bool IsCdRomDrive(uint16_t drive0);
