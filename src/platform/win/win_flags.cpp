#include "platform/win/win_flags.h"

#include "platform/linux/system_figures.h"

namespace win {

uint32_t GetWinFlags() {
  host::SystemInfo& info = host::CurrentSystemInfo();
  uint32_t flags = WF_PMODE;
  switch (info.Processor()) {
    case host::ProcessorClass::k286:
      flags |= WF_CPU286 | WF_STANDARD;
      break;
    case host::ProcessorClass::k386:
      flags |= WF_CPU386 | WF_ENHANCED;
      break;
    case host::ProcessorClass::k486:
      flags |= WF_CPU486 | WF_ENHANCED;
      break;
  }
  if (info.HasCoprocessor()) flags |= WF_80x87;
  return flags;
}

}  // namespace win
