#pragma once
// DOS error codes, returned in AX with the carry flag set.
#include <cstdint>

namespace dos {

inline constexpr uint16_t kInvalidFunction = 0x0001;
inline constexpr uint16_t kPathNotFound = 0x0003;
inline constexpr uint16_t kInvalidDrive = 0x000F;
inline constexpr uint16_t kNotReady = 0x0015;

}  // namespace dos
