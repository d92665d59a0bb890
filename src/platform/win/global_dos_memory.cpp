#include "platform/win/global_dos_memory.h"

#include "platform/dos/conventional_memory.h"

namespace win {

uint32_t GlobalDosAlloc(uint32_t bytes) {
  const auto segment = dos::AllocateConventional(bytes);
  if (!segment) return 0;
  // The selector of a block is its segment.
  return uint32_t(*segment) << 16 | *segment;
}

uint16_t GlobalDosFree(uint16_t selector) { return dos::FreeConventional(selector) ? 0 : selector; }

}  // namespace win
