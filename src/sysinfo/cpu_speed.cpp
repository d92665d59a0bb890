#include "sysinfo/cpu_speed.h"

#include <cmath>

#include "platform/pc/hardware.h"
#include "platform/rtl/short_string.h"
#include "sysinfo/cpu_timing.h"

namespace {

constexpr uint64_t kTimerClockTenHz = 119318;
constexpr uint64_t kRatePerMhz = 100000;
constexpr uint16_t kMaxMhz = 0xFFFF;

}  // namespace

uint64_t CpuRate(uint8_t cyclesPerInstruction, uint32_t runs, uint16_t ticks) {
  if (ticks == 0) return 0;  // the timer did not advance: nothing was measured
  return uint64_t{cyclesPerInstruction} * pc::kInstructionsPerRun * runs * kTimerClockTenHz / ticks;
}

void SplitCpuRate(uint64_t rate, uint16_t& mhz, uint16_t& hundredths) {
  uint64_t whole = rate / kRatePerMhz;
  uint64_t parts = (rate % kRatePerMhz + 500) / 1000;
  if (parts == 100) {
    parts = 0;
    ++whole;
  }
  // Megahertz are 16 bits wide; a larger figure shows as the largest.
  if (whole > kMaxMhz) {
    whole = kMaxMhz;
    parts = 99;
  }
  mhz = static_cast<uint16_t>(whole);
  hundredths = static_cast<uint16_t>(parts);
}

uint64_t CountedCpuRate(uint64_t cycles, uint16_t ticks) {
  if (ticks == 0) return 0;
  return cycles * kTimerClockTenHz / ticks;
}

void MeasureCpuSpeed(uint16_t& mhz, uint16_t& hundredths) {
  const uint16_t timingClass = CpuTimingClass();
  // The cycle table holds the processors up to the 80486; a later processor
  // runs the bit scan in a few cycles, so the table's 42 would make it
  // appear many times faster than it is. Where the processor counts its own
  // cycles, count them over the timed span instead.
  const bool counted = timingClass == 4 && HasTimeStampCounter();
  const TimedSpan span =
      timingClass < 3 ? TimeDivideSpan(kMeasuredTicks) : TimeBitScanSpan(kMeasuredTicks, counted);
  const uint64_t rate = counted ? CountedCpuRate(span.cycles, span.ticks)
                                : CpuRate(InstructionCycles[timingClass], span.runs, span.ticks);
  SplitCpuRate(rate, mhz, hundredths);
}

std::string CpuSpeedTextFor(uint16_t mhz, uint16_t hundredths) {
  const char tens = static_cast<char>('0' + hundredths / 10);
  const char ones = static_cast<char>('0' + hundredths % 10);
  return CutText(std::to_string(mhz) + "." + tens + ones + " Mhz approx CPU speed");
}

int32_t CpuSpeedValueFor(uint16_t mhz, uint16_t hundredths) {
  // nearbyint rounds in the default mode: to nearest, halves to even.
  return static_cast<int32_t>(std::nearbyint(mhz + hundredths / 100.0));
}

std::string CpuSpeedText() {
  uint16_t mhz, hundredths;
  MeasureCpuSpeed(mhz, hundredths);
  return CpuSpeedTextFor(mhz, hundredths);
}

int32_t CpuSpeedValue() {
  uint16_t mhz, hundredths;
  MeasureCpuSpeed(mhz, hundredths);
  return CpuSpeedValueFor(mhz, hundredths);
}
