/*
 * Allocates and frees blocks through the win calls and looks at the same memory through
 * dos::ConventionalMemory, which finds a live block by its segment. Allocations outlast a test's
 * body, so each test frees what it took.
 */
#include "platform/dos/conventional_memory.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_machine.h"
#include "platform/win/global_dos_memory.h"

TEST(GlobalDosAlloc, SegmentAndSelectorNameOneZeroedBlock) {
  const uint32_t handle = win::GlobalDosAlloc(25);
  ASSERT_NE(handle, 0u);
  const uint16_t segment = handle >> 16, selector = handle & 0xFFFF;
  EXPECT_EQ(segment, selector);
  std::span<uint8_t> block = dos::ConventionalMemory(segment);
  ASSERT_GE(block.size(), 25u);
  for (uint8_t byte : block.first(25)) EXPECT_EQ(byte, 0);
  block[0] = 0xAA;  // dirty it; the next block handed out must be clean again
  // Free returns 0 on success and the selector itself on failure. The span is stale from here on.
  EXPECT_EQ(win::GlobalDosFree(selector), 0);
  EXPECT_TRUE(dos::ConventionalMemory(segment).empty());
  EXPECT_EQ(win::GlobalDosFree(selector), selector);  // already freed

  const uint32_t again = win::GlobalDosAlloc(25);
  ASSERT_NE(again, 0u);
  EXPECT_EQ(dos::ConventionalMemory(again >> 16)[0], 0);
  win::GlobalDosFree(again & 0xFFFF);
}

TEST(GlobalDosAlloc, BlocksDoNotOverlapAndRunOut) {
  const uint32_t a = win::GlobalDosAlloc(100), b = win::GlobalDosAlloc(100);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  // 100 / 16 rounds up to 7, and the absolute value allows either order in memory.
  EXPECT_GE(std::abs(int(b >> 16) - int(a >> 16)), 7);  // 100 bytes = 7 paragraphs
  EXPECT_EQ(win::GlobalDosAlloc(1024 * 1024), 0u);
  EXPECT_EQ(win::GlobalDosAlloc(0), 0u);
  win::GlobalDosFree(a & 0xFFFF);
  win::GlobalDosFree(b & 0xFFFF);
}
