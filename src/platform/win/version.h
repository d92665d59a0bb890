#pragma once
// The Windows and DOS versions.
#include <cstdint>

namespace win {

// Low word: the Windows version, major in the low byte and minor in the high
// byte (3.10: 0x0A03). High word: the DOS version, major in the high byte and
// minor in the low byte; here the kernel's release (6.1 gives 0x0601), each
// part held to 255.
uint32_t GetVersion();

}  // namespace win
