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

// A span of back-to-back runs timed from one tick of the timer to the first
// tick at least `ticks` later, for processors that finish one run within a
// tick. The channel is programmed as for one run; the count is then read
// after every batch of runs (with the latch command, so that the two bytes
// belong together). The span starts when the count first moves and ends
// when it has moved `ticks`, so both ends lie on a tick and the ticks carry
// no rounding. A batch holds fewer runs when runs take so many ticks that a
// full one could carry the 16-bit count round, down to a single run, so a
// run of any length the count can show (up to 65535 ticks) gives the span
// the ticks of one run per run. A timer that does not move within
// kMaxStartPolls reads gives a span of 0 ticks. With `countCycles` the
// processor's time-stamp counter is read with every count too, and an end
// whose tick fell between two reads far apart (an interrupt came between
// them) moves on to the next tick, up to kMaxBlurredTicks times.
struct TimedSpan {
  uint32_t runs = 0;
  uint16_t ticks = 0;
  uint64_t cycles = 0;  // time-stamp counter cycles (countCycles only)
};
inline constexpr uint32_t kMaxStartPolls = 4096;
inline constexpr uint32_t kMaxBlurredTicks = 16;
// A timer that stops after its first tick ends the span here.
inline constexpr uint32_t kMaxRuns = 1u << 20;
TimedSpan TimeDivideSpan(uint16_t ticks);
TimedSpan TimeBitScanSpan(uint16_t ticks, bool countCycles);
// True for a processor with CPUID that reports a time-stamp counter.
bool HasTimeStampCounter();
