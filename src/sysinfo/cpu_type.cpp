#include "sysinfo/cpu_type.h"

#include "platform/pc/hardware.h"
#include "platform/rtl/short_string.h"
#include "platform/win/win_flags.h"

int8_t CpuClassCode() {
  pc::Hardware& hardware = pc::Machine();
  // The 8086 keeps flags 12-15 set whatever is written to them.
  if ((hardware.ProbeFlags16(0xF000, 0) & 0xF000) == 0xF000) return 0;
  // The alignment-check flag arrived with the 80486, the CPUID flag after it.
  if (!hardware.EflagsBitToggles(pc::kAlignmentCheckBit)) return 2;
  if (!hardware.EflagsBitToggles(pc::kCpuidBit)) return 3;
  const unsigned family = hardware.Cpuid(1).eax >> 8 & 0xF;
  return static_cast<int8_t>(family - 1);
}

std::string CpuClassText(int8_t classCode) {
  switch (classCode) {
    case 0:
      return "8086";
    case 2:
      return "80386";
    case 3:
      return "80486";
    case 4:
      return "Pentium";
    default:
      return CutText("P" + std::to_string(classCode));
  }
}

std::string CpuTypeText() {
  if (win::GetWinFlags() & win::WF_CPU286) return "80286";
  return CpuClassText(CpuClassCode());
}
