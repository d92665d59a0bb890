#pragma once
// The conventional-memory arena: the 640 KB below the video memory, handed
// out in paragraphs (16 bytes) and addressed by real-mode segment. A block's
// protected-mode selector is its segment, so both halves of GlobalDosAlloc's
// answer name the same block.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace dos {

inline constexpr uint16_t kFirstFreeSegment = 0x1000;  // below it: DOS, drivers, the program
inline constexpr uint16_t kEndOfConventionalMemory = 0xA000;

// The segment of a new zero-filled block of at least `bytes` bytes; nothing
// when no free run is large enough (or bytes is 0).
std::optional<uint16_t> AllocateConventional(std::size_t bytes);

// False when `segment` starts no block.
bool FreeConventional(uint16_t segment);

}  // namespace dos
