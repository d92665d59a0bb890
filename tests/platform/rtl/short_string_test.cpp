/*
 * Checks that CutText limits text by characters, so a two-byte UTF-8 letter counts once, with 255
 * as the default.
 */
#include "platform/rtl/short_string.h"

#include <gtest/gtest.h>

TEST(CutText, CountsCharactersNotBytes) {
  EXPECT_EQ(CutText("März", 3), "Mär");
  EXPECT_EQ(CutText("Août", 2), "Ao");
  EXPECT_EQ(CutText("abc", 10), "abc");
  EXPECT_EQ(CutText("abc", 0), "");
  EXPECT_EQ(CharCount("Août"), 4u);
}

TEST(CutText, DefaultLimitIs255) {
  std::string longText(300, 'x');
  EXPECT_EQ(CutText(longText).size(), 255u);
}
