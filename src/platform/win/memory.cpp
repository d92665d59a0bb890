/*
 * Passes on the host's figure for available memory, whatever the flags.
 */
#include "platform/win/memory.h"

#include "platform/linux/system_figures.h"

namespace win {

uint64_t GetFreeSpace(uint16_t /*flags*/) {
  return host::CurrentSystemFigures().AvailableMemoryBytes();
}

}  // namespace win
