#pragma once
// Free memory as the kernel reports it.
#include <cstdint>

namespace win {

// Bytes of memory free for new work (flags are accepted and ignored: there is
// one kind of memory here). 64 bits wide: machines have more than 4 GB.
uint64_t GetFreeSpace(uint16_t flags);

}  // namespace win
