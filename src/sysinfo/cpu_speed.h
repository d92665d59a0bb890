#pragma once
// The processor's clock rate, measured anew at every call.
//
// rate = cycles per instruction x instructions timed x 119318 / ticks, in
// units of 10 Hz (the timer's 1.19318 MHz input clock enters divided by 10),
// then split into whole megahertz and hundredths rounded half up.
//
// One run of 20 instructions is what the cycle table was made for, and on
// those processors it spans tens of timer ticks. Today's processors finish
// it in a few nanoseconds, far inside one tick (0.84 us): the count would
// read 0. So the measurement times runs back to back over a span of
// kMeasuredTicks ticks that starts and ends on a tick (cpu_timing.h) and
// divides by the ticks of all of them; with one run this is the plain
// formula above. The cycle count stays the table's: on a processor that
// executes the instruction in fewer cycles than the table says, the figure
// is the clock an 80486 would need to keep up, many times the real clock.
// Where the processor has a time-stamp counter its own cycles over the span
// are counted instead.
#include <cstdint>
#include <string>

// 150 us: with both ends on a tick, what is left of the error is the time
// between two reads of the count at each end, a few hundred nanoseconds at
// most, below 0.25 %; and a span this short is rarely cut by the scheduler.
inline constexpr uint16_t kMeasuredTicks = 179;

void MeasureCpuSpeed(uint16_t& mhz, uint16_t& hundredths);

// "40.09 Mhz approx CPU speed"
std::string CpuSpeedText();
// Megahertz rounded to the nearest integer, halves to even.
int32_t CpuSpeedValue();

// The arithmetic, for callers that have the figures: the rate in 10 Hz
// units (0 for 0 ticks), split into megahertz and hundredths (at most
// 65535.99), and the text and value of a speed.
uint64_t CpuRate(uint8_t cyclesPerInstruction, uint32_t runs, uint16_t ticks);
// The rate (in 10 Hz) of `cycles` counted over `ticks` of the timer.
uint64_t CountedCpuRate(uint64_t cycles, uint16_t ticks);
void SplitCpuRate(uint64_t rate, uint16_t& mhz, uint16_t& hundredths);
std::string CpuSpeedTextFor(uint16_t mhz, uint16_t hundredths);
int32_t CpuSpeedValueFor(uint16_t mhz, uint16_t hundredths);
