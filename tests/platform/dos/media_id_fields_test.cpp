/*
 * Checks the 32-bit serial taken from a volume id: eight digits whole, the low half of sixteen, a
 * long UUID's first eight, and zero for none.
 */
#include "platform/dos/media_id_fields.h"

#include <gtest/gtest.h>

TEST(SerialFromUuid, FollowsTheIdsShape) {
  EXPECT_EQ(dos::SerialFromUuid("ABCD-1234"), 0xABCD1234u);
  EXPECT_EQ(dos::SerialFromUuid("1c2d-3e4f"), 0x1C2D3E4Fu);
  EXPECT_EQ(dos::SerialFromUuid("0123456789ABCDEF"), 0x89ABCDEFu);  // NTFS: the low half
  EXPECT_EQ(dos::SerialFromUuid("d3f5a2b1-0c4e-4f6a-9b7d-1e2f3a4b5c6d"), 0xD3F5A2B1u);
  EXPECT_EQ(dos::SerialFromUuid(""), 0u);
}
