// The parsing behind the system figures, on texts of the files they come
// from, and the figures of this machine, read-only.
#include "platform/linux/system_figures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/linux/system_figures_linux.h"

namespace {

TEST(LinuxSystemParsing, ReadsTheKernelsFiles) {
  EXPECT_EQ(
      host::ParseMemAvailable("MemTotal: 100 kB\nMemFree: 5 kB\nMemAvailable:   24164400 kB\n"),
      24164400ull * 1024);
  EXPECT_FALSE(host::ParseMemAvailable("MemTotal: 100 kB\n").has_value());
  EXPECT_FALSE(host::ParseMemAvailable("MemAvailable: lots\n").has_value());

  EXPECT_EQ(host::ParseFileNr("396\t0\t9223372036854775807\n"),
            (std::pair<uint64_t, uint64_t>{396, 9223372036854775807ull}));
  EXPECT_EQ(host::ParseFileNr("1000 200 5000\n"), (std::pair<uint64_t, uint64_t>{800, 5000}));
  EXPECT_FALSE(host::ParseFileNr("").has_value());

  EXPECT_EQ(host::ParseLoadAvgTasks("0.67 0.21 0.09 2/242 6534\n"), 242u);
  EXPECT_FALSE(host::ParseLoadAvgTasks("0.67 0.21").has_value());

  EXPECT_EQ(host::ParseKernelRelease("6.1.0-18-amd64").major, 6u);
  EXPECT_EQ(host::ParseKernelRelease("6.1.0-18-amd64").minor, 1u);
  EXPECT_EQ(host::ParseKernelRelease("5.15").minor, 15u);
  EXPECT_EQ(host::ParseKernelRelease("garbage").major, 0u);

  EXPECT_EQ(host::FullNameFromGecos("Jane Q. Doe,Room 12,555-1234,"), "Jane Q. Doe");
  EXPECT_EQ(host::FullNameFromGecos(",,,"), "");
  EXPECT_EQ(host::FullNameFromGecos(""), "");
}

// The three numbers are read one after another: blanks of any kind before
// each, an optional sign ("-" wraps around), digits up to the first other
// character; whatever follows the third is left alone.
TEST(LinuxSystemParsing, FileNrNumbersAreReadOneAfterAnother) {
  using Figures = std::pair<uint64_t, uint64_t>;
  struct Case {
    const char* text;
    std::optional<Figures> figures;
  };
  const Case cases[] = {
      {"\v5\f1\r7", Figures{4, 7}},
      {"  5   1 7 and more\n", Figures{4, 7}},
      {"5 1 7x", Figures{4, 7}},
      {"007 003 010", Figures{4, 10}},
      {"+5 +1 +7", Figures{4, 7}},
      {"5 1 -1", Figures{4, UINT64_MAX}},
      {"5-1-7", Figures{0, UINT64_MAX - 6}},  // a sign starts the next number
      {"5 1 18446744073709551615", Figures{4, UINT64_MAX}},
      {"5 1 18446744073709551616", std::nullopt},  // too large
      {"5 1", std::nullopt},
      {"5,1,7", std::nullopt},
      {"0x10 1 2", std::nullopt},
      {"- 5 1 7", std::nullopt},
      {"5 1 --7", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(host::ParseFileNr(c.text), c.figures);
  }
}

TEST(LinuxSystemParsing, FreePercentRoundsDownAndSurvivesHugeLimits) {
  EXPECT_EQ(host::FreePercent(0, 100), 100);
  EXPECT_EQ(host::FreePercent(1, 100), 99);
  EXPECT_EQ(host::FreePercent(150, 100), 0);
  EXPECT_EQ(host::FreePercent(396, 9223372036854775807ull), 99);
  EXPECT_FALSE(host::FreePercent(5, 0).has_value());
}

// Read-only checks of the real machine.
TEST(LinuxSystemFigures, GivesSensibleFiguresOfThisMachine) {
  host::LinuxSystemFigures& figures = host::LinuxSystem();
  EXPECT_GT(figures.AvailableMemoryBytes(), 0u);
  EXPECT_GT(figures.FreeHandlePercent().value_or(0), 0);
  EXPECT_GT(figures.FreeTaskPercent().value_or(0), 0);
  EXPECT_GT(figures.Kernel().major, 0u);
  EXPECT_FALSE(figures.Machine().empty());
  EXPECT_FALSE(figures.UserName().empty());
}

}  // namespace
