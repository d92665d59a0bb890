/*
 * Checks the free-memory text, which gives megabytes shortened to a few characters. Most cases
 * pass a byte count straight to FreeMemoryTextOf; the last installs fake system figures and goes
 * through FreeMemoryText, which takes the count from them.
 */
#include "sysinfo/free_memory_text.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_system_figures.h"
#include "support/comma_locale.h"

namespace {

constexpr uint64_t kMb = 1048576;

struct MemoryCase {
  const char* name;
  uint64_t bytes;
  const char* text;
};

class FreeMemoryTextTest : public testing::TestWithParam<MemoryCase> {};

// The number is cut, not rounded, to four characters with the separator counted: 15.734375 becomes
// "15.7" and 123.45 becomes "123.". A whole part longer than four digits is kept complete, so
// 32768.5 shows as 32768.
TEST_P(FreeMemoryTextTest, KeepsFourCharactersButAllWholeMegabytes) {
  EXPECT_EQ(FreeMemoryTextOf(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, FreeMemoryTextTest,
    testing::Values(MemoryCase{"Fraction", 15 * kMb + 770048, "15.7Mb Free Memory"},  // 15.734375
                    MemoryCase{"CutKeepsSeparator", 123 * kMb + 471859, "123.Mb Free Memory"},
                    MemoryCase{"Exact", 8 * kMb, "8Mb Free Memory"},
                    MemoryCase{"FourDigits", 4095 * kMb + kMb / 2, "4095Mb Free Memory"},
                    MemoryCase{"FiveDigits", 32768 * kMb, "32768Mb Free Memory"},
                    MemoryCase{"FiveDigitsWithFraction", 32768 * kMb + kMb / 2,
                               "32768Mb Free Memory"},
                    MemoryCase{"BeyondThirtyTwoBits", 8ull << 32, "32768Mb Free Memory"},
                    MemoryCase{"None", 0, "0Mb Free Memory"}),
    [](const testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

TEST(FreeMemoryText, ACommaLocaleGivesOneCommaAndTheSameDigits) {
  for (const char* name : testing_support::kCommaLocales) {
    testing_support::ScopedCommaLocale locale(name);
    ASSERT_TRUE(locale.Ready()) << name;
    EXPECT_EQ(FreeMemoryTextOf(15 * kMb + 770048), "15,7Mb Free Memory") << name;
    // 434176 bytes are 0.4140625 of a megabyte, so 1.4140625 is cut after "1,41".
    EXPECT_EQ(FreeMemoryTextOf(kMb + 434176), "1,41Mb Free Memory") << name;
    EXPECT_EQ(FreeMemoryTextOf(123 * kMb + 471859), "123,Mb Free Memory") << name;
    EXPECT_EQ(FreeMemoryTextOf(32768 * kMb + kMb / 2), "32768Mb Free Memory") << name;
  }
}

TEST(FreeMemoryText, ReadsTheSystemsFreeMemory) {
  FakeSystemFigures fake;
  // 32 gigabytes do not fit in 32 bits, so the figure must stay 64 bits wide all the way to the
  // text.
  fake.availableMemoryBytes = 32ull << 30;
  host::ScopedSystemFigures use(fake);
  EXPECT_EQ(FreeMemoryText(), "32768Mb Free Memory");
}

}  // namespace
