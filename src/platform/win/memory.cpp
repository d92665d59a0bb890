#include "platform/win/memory.h"

#include "platform/win/system_info.h"

namespace win {

uint64_t GetFreeSpace(uint16_t /*flags*/) { return CurrentSystemInfo().AvailableMemoryBytes(); }

}  // namespace win
