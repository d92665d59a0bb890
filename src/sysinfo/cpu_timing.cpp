#include "sysinfo/cpu_timing.h"

#include "platform/pc/hardware.h"
#include "platform/win/win_flags.h"

namespace {

enum class TimedInstruction { kDivide, kBitScan };

uint16_t TimeRuns(TimedInstruction instruction, uint32_t runs, uint64_t* cycles = nullptr) {
  pc::Hardware& hardware = pc::Machine();
  hardware.DisableInterrupts();
  hardware.OutPort(pc::kTimerControlPort, 0xB8);  // channel 2, LSB then MSB, mode 4, binary
  hardware.OutPort(pc::kSystemControlPort, hardware.InPort(pc::kSystemControlPort) | 0x01);
  hardware.OutPort(pc::kTimer2DataPort, 0);
  hardware.OutPort(pc::kTimer2DataPort, 0);  // count 65536: counting starts
  const uint64_t cyclesBefore = cycles ? hardware.ReadTimeStampCounter() : 0;
  if (instruction == TimedInstruction::kDivide)
    hardware.RunDivides(runs);
  else
    hardware.RunBitScans(runs);
  if (cycles) *cycles = hardware.ReadTimeStampCounter() - cyclesBefore;
  const uint8_t low = hardware.InPort(pc::kTimer2DataPort);
  const uint8_t high = hardware.InPort(pc::kTimer2DataPort);
  hardware.EnableInterrupts();
  return static_cast<uint16_t>(0x10000 - (low | high << 8));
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

uint16_t TimeDivideRun() { return TimeDivideRuns(1); }

uint16_t TimeBitScanRun() { return TimeBitScanRuns(1); }

uint16_t TimeDivideRuns(uint32_t runs) { return TimeRuns(TimedInstruction::kDivide, runs); }

uint16_t TimeBitScanRuns(uint32_t runs) { return TimeRuns(TimedInstruction::kBitScan, runs); }

uint16_t TimeBitScanRunsCounted(uint32_t runs, uint64_t& cycles) {
  return TimeRuns(TimedInstruction::kBitScan, runs, &cycles);
}

bool HasTimeStampCounter() {
  pc::Hardware& hardware = pc::Machine();
  if (!hardware.EflagsBitToggles(pc::kCpuidBit)) return false;
  return hardware.Cpuid(1).edx & pc::kCpuidTimeStampCounter;
}
