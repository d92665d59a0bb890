#include "sysinfo/cpu_timing.h"

#include "platform/pc/hardware.h"
#include "platform/win/win_flags.h"

namespace {

enum class TimedInstruction { kDivide, kBitScan };

void Run(pc::Hardware& hardware, TimedInstruction instruction, uint32_t runs) {
  if (instruction == TimedInstruction::kDivide)
    hardware.RunDivides(runs);
  else
    hardware.RunBitScans(runs);
}

void StartTimer(pc::Hardware& hardware) {
  hardware.DisableInterrupts();
  hardware.OutPort(pc::kTimerControlPort, 0xB8);  // channel 2, LSB then MSB, mode 4, binary
  hardware.OutPort(pc::kSystemControlPort, hardware.InPort(pc::kSystemControlPort) | 0x01);
  hardware.OutPort(pc::kTimer2DataPort, 0);
  hardware.OutPort(pc::kTimer2DataPort, 0);  // count 65536: counting starts
}

uint16_t ReadCount(pc::Hardware& hardware) {
  const uint8_t low = hardware.InPort(pc::kTimer2DataPort);
  const uint8_t high = hardware.InPort(pc::kTimer2DataPort);
  return static_cast<uint16_t>(low | high << 8);
}

uint16_t ReadLatchedCount(pc::Hardware& hardware) {
  hardware.OutPort(pc::kTimerControlPort, 0x80);  // latch channel 2
  return ReadCount(hardware);
}

uint16_t TimeRun(TimedInstruction instruction) {
  pc::Hardware& hardware = pc::Machine();
  StartTimer(hardware);
  Run(hardware, instruction, 1);
  const uint16_t count = ReadCount(hardware);
  hardware.EnableInterrupts();
  return static_cast<uint16_t>(0x10000 - count);
}

TimedSpan TimeSpan(TimedInstruction instruction, uint16_t ticks, bool countCycles) {
  pc::Hardware& hardware = pc::Machine();
  // Cycles are counted from the time-stamp counter, so a single run between
  // reads keeps the ends sharp; the cycle table needs runs to outweigh the
  // reads.
  const uint32_t batch = countCycles ? 1 : 16;
  TimedSpan span;
  StartTimer(hardware);
  const uint16_t loaded = ReadLatchedCount(hardware);
  uint16_t first = loaded;
  for (uint32_t polls = 0; first == loaded; ++polls) {
    if (polls == kMaxStartPolls) {
      hardware.EnableInterrupts();
      return span;
    }
    Run(hardware, instruction, 1);
    first = ReadLatchedCount(hardware);
  }
  const uint64_t cyclesAtStart = countCycles ? hardware.ReadTimeStampCounter() : 0;
  uint16_t elapsed = 0;
  while (elapsed < ticks && span.runs < kMaxRuns) {
    Run(hardware, instruction, batch);
    span.runs += batch;
    elapsed = static_cast<uint16_t>(first - ReadLatchedCount(hardware));
  }
  if (countCycles) span.cycles = hardware.ReadTimeStampCounter() - cyclesAtStart;
  hardware.EnableInterrupts();
  span.ticks = elapsed;
  return span;
}

}  // namespace

uint16_t CpuTimingClass() {
  pc::Hardware& hardware = pc::Machine();
  if (hardware.PushedStackPointerDiffers()) return 1;
  if (win::GetWinFlags() & win::WF_CPU286) return 2;
  // The 80286 in real mode keeps the nested-task flag clear.
  if (!(hardware.ProbeFlags16(0, pc::kNestedTaskFlag16) & pc::kNestedTaskFlag16)) return 2;
  return hardware.EflagsBitToggles(pc::kAlignmentCheckBit) ? 4 : 3;
}

uint16_t TimeDivideRun() { return TimeRun(TimedInstruction::kDivide); }

uint16_t TimeBitScanRun() { return TimeRun(TimedInstruction::kBitScan); }

TimedSpan TimeDivideSpan(uint16_t ticks) {
  return TimeSpan(TimedInstruction::kDivide, ticks, false);
}

TimedSpan TimeBitScanSpan(uint16_t ticks, bool countCycles) {
  return TimeSpan(TimedInstruction::kBitScan, ticks, countCycles);
}

bool HasTimeStampCounter() {
  pc::Hardware& hardware = pc::Machine();
  if (!hardware.EflagsBitToggles(pc::kCpuidBit)) return false;
  return hardware.Cpuid(1).edx & pc::kCpuidTimeStampCounter;
}
