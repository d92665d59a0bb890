#pragma once
// Free system resources as percentages.
//
// GDI resources are the free share of file and device handles, user resources
// the free share of task slots, and system resources the lower of the two
// (platform/linux/system_figures_linux.h tells where each figure comes from).
#include <cstdint>

namespace win {

inline constexpr uint16_t GFSR_SYSTEMRESOURCES = 0;
inline constexpr uint16_t GFSR_GDIRESOURCES = 1;
inline constexpr uint16_t GFSR_USERRESOURCES = 2;

// 0 to 100; 0 for an unknown selector or a figure that cannot be read.
uint16_t GetFreeSystemResources(uint16_t selector);

}  // namespace win
