/*
 * Hands out pieces of one fixed byte array as DOS memory. A map of the blocks in use is the only
 * bookkeeping, so whatever lies between its entries is free; allocating and freeing edit it under
 * the mutex, and lookups use it to turn a segment into a span of the array. The array is never
 * resized, so those addresses hold.
 */
#include "platform/dos/conventional_memory.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/dos/dos_machine.h"

namespace dos {
namespace {

constexpr std::size_t kParagraph = 16;

struct Arena {
  std::mutex mutex;
  std::vector<uint8_t> bytes =
      std::vector<uint8_t>((kEndOfConventionalMemory - kFirstFreeSegment) * kParagraph);
  std::map<uint16_t, uint32_t> blocks;  // first segment -> size in paragraphs

  uint8_t* At(uint16_t segment) {
    return bytes.data() + std::size_t(segment - kFirstFreeSegment) * kParagraph;
  }
};

Arena& TheArena() {
  static Arena arena;
  return arena;
}

}  // namespace

std::optional<uint16_t> AllocateConventional(std::size_t bytes) {
  if (bytes == 0) return std::nullopt;
  const std::size_t paragraphs = (bytes + kParagraph - 1) / kParagraph;
  Arena& arena = TheArena();
  std::lock_guard lock(arena.mutex);
  // First fit over the gaps between the blocks, which the map keeps in order.
  uint32_t candidate = kFirstFreeSegment;
  for (const auto& [start, size] : arena.blocks) {
    // With blocks at 0x1000 (2 paragraphs) and 0x1005, a request for 3 fits at 0x1002; one for 4
    // moves on past the second block.
    if (candidate + paragraphs <= start) break;
    candidate = start + size;
  }
  if (candidate + paragraphs > kEndOfConventionalMemory) return std::nullopt;
  const auto segment = static_cast<uint16_t>(candidate);
  arena.blocks.emplace(segment, static_cast<uint32_t>(paragraphs));
  // Freeing leaves the old bytes in place, so they are cleared here.
  std::fill_n(arena.At(segment), paragraphs * kParagraph, uint8_t{0});
  return segment;
}

bool FreeConventional(uint16_t segment) {
  Arena& arena = TheArena();
  std::lock_guard lock(arena.mutex);
  return arena.blocks.erase(segment) == 1;
}

std::span<uint8_t> ConventionalMemory(uint16_t segment) {
  Arena& arena = TheArena();
  std::lock_guard lock(arena.mutex);
  // The block that holds the segment, from that segment to the block's end.
  auto it = arena.blocks.upper_bound(segment);
  // upper_bound finds the first block starting after the segment, so only the one before it can
  // hold the segment.
  if (it == arena.blocks.begin()) return {};
  --it;
  const auto [start, size] = *it;
  if (segment >= start + size) return {};
  const std::size_t remaining = std::size_t(start + size - segment) * kParagraph;
  return {arena.At(segment), remaining};
}

}  // namespace dos
