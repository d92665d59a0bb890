#include "platform/win/win_flags.h"

#include <string_view>

#include "platform/linux/system_figures.h"

namespace win {
namespace {

// The processor generations the flags tell apart.
enum class ProcessorClass { k286, k386, k486 };

// The generation of a machine by the kernel's name for it. A 32-bit x86
// kernel names the machine after the processor's family ("i386" to "i686");
// the flags know no processor after the 80486, so every later one, x86-64
// included, is reported as an 80486. So is a machine that is not x86 at all:
// the processor tests answer there as for a processor of family 4.
ProcessorClass ClassOf(std::string_view machine) {
  if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86") {
    if (machine[1] == '2') return ProcessorClass::k286;
    if (machine[1] == '3') return ProcessorClass::k386;
  }
  return ProcessorClass::k486;
}

}  // namespace

uint32_t GetWinFlags() {
  host::SystemFigures& figures = host::CurrentSystemFigures();
  uint32_t flags = WF_PMODE;
  switch (ClassOf(figures.Machine())) {
    case ProcessorClass::k286:
      flags |= WF_CPU286 | WF_STANDARD;
      break;
    case ProcessorClass::k386:
      flags |= WF_CPU386 | WF_ENHANCED;
      break;
    case ProcessorClass::k486:
      flags |= WF_CPU486 | WF_ENHANCED;
      break;
  }
  // The coprocessor of the 80486 and before is the floating-point unit of
  // every later processor, present on every x86-64.
  if (figures.HasFloatingPointUnit()) flags |= WF_80x87;
  return flags;
}

}  // namespace win
