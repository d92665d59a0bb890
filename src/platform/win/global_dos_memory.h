#pragma once
// Blocks of conventional memory for real-mode requests.
#include <cstddef>
#include <cstdint>

namespace win {

// A zero-filled block of at least `bytes` bytes: the real-mode segment in the
// high word, the protected-mode selector in the low word; 0 when there is no
// room. Reach its bytes with dos::ConventionalMemory(segment).
uint32_t GlobalDosAlloc(uint32_t bytes);

// 0 when the block is freed; the selector itself when it names no block.
uint16_t GlobalDosFree(uint16_t selector);

}  // namespace win
