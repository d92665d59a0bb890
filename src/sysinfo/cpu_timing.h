#pragma once
// Timing the processor against channel 2 of the interval timer.
//
// The timing class picks the timed instruction and the clock cycles one of
// them takes on that processor:
//   1 8086/8088 (pushes the decremented stack pointer)  16-bit IDIV  165
//   2 80286                                             16-bit IDIV   25
//   3 80386                                             32-bit BSF   103
//   4 80486 and later                                   32-bit BSF    42
// A timed run programs the channel (mode 4, count 65536, gate on), executes
// the instruction 20 times in straight-line code and reads the count back;
// the ticks it took are the count's 16-bit negation.
#include <array>
#include <cstdint>

// Indexed by the timing class; entry 0 is not a class.
inline constexpr std::array<uint8_t, 5> InstructionCycles = {0, 165, 25, 103, 42};

uint16_t CpuTimingClass();

// One run: the ticks that 20 divides of DX:AX = 0 by CX = 1234, or 20 bit
// scans of 80000000h, take (0 when the timer did not advance).
uint16_t TimeDivideRun();
uint16_t TimeBitScanRun();

// The same with `runs` runs back to back between starting the timer and
// reading it, for processors that finish one run within a tick.
uint16_t TimeDivideRuns(uint32_t runs);
uint16_t TimeBitScanRuns(uint32_t runs);
// The same, also counting the processor's cycles over the runs with its
// time-stamp counter.
uint16_t TimeBitScanRunsCounted(uint32_t runs, uint64_t& cycles);
// True for a processor with CPUID that reports a time-stamp counter.
bool HasTimeStampCounter();
