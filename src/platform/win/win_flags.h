#pragma once
// The Windows flags: the processor, its coprocessor and the mode Windows runs in.
#include <cstdint>

namespace win {

inline constexpr uint32_t WF_PMODE = 0x0001;
inline constexpr uint32_t WF_CPU286 = 0x0002;
inline constexpr uint32_t WF_CPU386 = 0x0004;
inline constexpr uint32_t WF_CPU486 = 0x0008;
inline constexpr uint32_t WF_STANDARD = 0x0010;
inline constexpr uint32_t WF_ENHANCED = 0x0020;
inline constexpr uint32_t WF_80x87 = 0x0400;

// Protected mode always; enhanced mode on a 386 or later, standard mode on a
// 286; exactly one processor bit; the coprocessor bit when there is one.
uint32_t GetWinFlags();

}  // namespace win
