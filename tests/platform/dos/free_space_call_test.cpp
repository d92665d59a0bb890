/*
 * A table of disk sizes checks how byte counts become sectors per cluster (AX), free clusters
 * (BX), bytes per sector (CX) and total clusters (DX).
 */
#include "platform/dos/free_space_call.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PutFreeSpace, FitsDosRegistersAndCapsLargeDisks) {
  struct Row {
    const char* name;
    dos::DiskSpace space;
    uint16_t ax, bx, cx, dx;
  };
  constexpr uint64_t kMb = 1024 * 1024;
  for (const Row& row : std::vector<Row>{
           {"100 MB, 4 KB blocks", {25 * kMb, 100 * kMb, 4096}, 8, 6400, 512, 25600},
           {"1 GB grows the cluster", {512 * kMb, 1024 * kMb, 4096}, 64, 16384, 512, 32768},
           {"2 TB caps at 65535 clusters of 32 KB",
            {1536 * 1024 * kMb, 2048 * 1024 * kMb, 4096},
            64,
            0xFFFF,
            512,
            0xFFFF},
       }) {
    SCOPED_TRACE(row.name);
    dos::Registers regs;
    // For 1 GB, 64 sectors of 512 bytes make 32 KB clusters, so 1024 MB gives 32768.
    dos::PutFreeSpace(row.space, regs);
    EXPECT_EQ(regs.ax, row.ax);
    EXPECT_EQ(regs.bx, row.bx);
    EXPECT_EQ(regs.cx, row.cx);
    EXPECT_EQ(regs.dx, row.dx);
  }
}
