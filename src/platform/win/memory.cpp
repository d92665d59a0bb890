#include "platform/win/memory.h"

#include "platform/linux/system_figures.h"

namespace win {

uint64_t GetFreeSpace(uint16_t /*flags*/) { return host::CurrentSystemInfo().AvailableMemoryBytes(); }

}  // namespace win
