/*
 * Checks what the profile functions return for WIN.INI, and how keys missing from its [intl]
 * section are filled in from the user's locale. A key in the file wins, then comes a value derived
 * from the locale, and last the caller's default. The WinIniTest cases write real files and set
 * the locale with guards that must stand while the reads run. The DeriveTimeKeys cases pass time
 * formats directly to the function and need neither a file nor an installed locale.
 */
#include <gtest/gtest.h>
#include <locale.h>

#include <filesystem>
#include <fstream>

#include "platform/win/intl_locale.h"
#include "platform/win/profile.h"
#include "support/env_guards.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedConfigHome;
using testing_support::ScopedLocale;

// The fixture sets no locale. A test whose result depends on one installs its own guard.
class WinIniTest : public ::testing::Test {
 protected:
  void WriteWinIni(const std::string& text) const {
    fs::create_directories(home_.windowsDirectory());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the next read.
    std::ofstream(home_.windowsDirectory() / "WIN.INI", std::ios::binary) << text;
  }

  ScopedConfigHome home_;
};

TEST_F(WinIniTest, ReadsWinIniInTheWindowsDirectory) {
  WriteWinIni("[intl]\r\nsTime=.\r\niTime=1\r\ns1159=\r\n");
  EXPECT_EQ(win::GetProfileString("Intl", "STIME", ":"), ".");
  EXPECT_EQ(win::GetProfileInt("intl", "iTime", 0), 1);
  EXPECT_EQ(win::GetProfileString("intl", "s1159", "am"), "") << "present but empty";
  EXPECT_EQ(win::GetProfileString("windows", "device", "none"), "none");
}

// WIN.INI is kept between calls, but never past a change: these rewrites
// come within one tick of the file clock, with the same size.
TEST_F(WinIniTest, AWinIniChangedBetweenCallsIsReadAgain) {
  ScopedLocale locale("C");
  WriteWinIni("[intl]\nsTime=\":\"\n");
  EXPECT_EQ(win::GetProfileString("intl", "sTime", "?"), ":") << "one pair of quotes is not read";
  WriteWinIni("[intl]\nsTime=\".\"\n");
  EXPECT_EQ(win::GetProfileString("intl", "sTime", "?"), ".");
  // In the neutral locale nothing is derived, so with the file gone the caller's "?" comes back
  // and not a separator.
  fs::remove(home_.windowsDirectory() / "WIN.INI");
  EXPECT_EQ(win::GetProfileString("intl", "sTime", "?"), "?");
  std::ofstream(home_.windowsDirectory() / "win.ini") << "[intl]\nsTime=,\n";
  EXPECT_EQ(win::GetProfileString("intl", "sTime", "?"), ",");
  const fs::path other = home_.windowsDirectory() / "other";
  std::ofstream(other) << "[intl]\nsTime=;\n";
  // The renamed file was complete before it got this name, so the change shows in which file the
  // name stands for and not in a write to the old one.
  fs::rename(other, home_.windowsDirectory() / "win.ini");
  EXPECT_EQ(win::GetProfileString("intl", "sTime", "?"), ";");
}

TEST_F(WinIniTest, TheNeutralLocaleDerivesNothing) {
  // The C library has a time format for these locales too, with ":" between the parts. It must not
  // be taken as the user's choice, or the caller's default would never be used.
  for (const char* neutral : {"C", "POSIX", "C.UTF-8"}) {
    ScopedLocale locale(neutral);
    for (const char* key : {"iTime", "iTLZero", "sTime", "s1159", "s2359", "sDecimal"})
      EXPECT_EQ(win::GetProfileString("intl", key, "<default>"), "<default>") << key;
    EXPECT_EQ(win::GetProfileInt("intl", "iTime", 7), 7);
  }
}

TEST_F(WinIniTest, AnUninstalledLocaleDerivesNothing) {
  ScopedLocale locale("xx_NOWHERE.UTF-8");
  EXPECT_EQ(win::GetProfileString("intl", "sTime", "<default>"), "<default>");
}

// Runs only where the machine has a 12-hour English locale installed.
TEST_F(WinIniTest, MissingIntlKeysComeFromTheUsersLocaleAndFileKeysWin) {
  const char* name = "en_US.UTF-8";
  // newlocale returns null for a locale that is not installed. The probe serves only this question
  // and is freed at once.
  if (locale_t probe = newlocale(LC_ALL_MASK, name, locale_t(0)))
    freelocale(probe);
  else
    GTEST_SKIP() << name << " is not installed";
  ScopedLocale locale(name);
  // The default is the opposite of the expected value, so falling back to it would fail the test.
  // The check against the file below swaps the two for the same reason.
  EXPECT_EQ(win::GetProfileInt("intl", "iTime", 1), 0);
  EXPECT_EQ(win::GetProfileString("intl", "s1159", "am"), "AM");
  EXPECT_EQ(win::GetProfileString("intl", "sDecimal", ","), ".");
  WriteWinIni("[intl]\niTime=1\n");
  EXPECT_EQ(win::GetProfileInt("intl", "iTime", 0), 1);
  EXPECT_EQ(win::GetProfileString("other", "s1159", "none"), "none") << "only intl is derived";
}

// In a Turkish locale "I" and "i" are no case pair for the C library; the
// ASCII names of the file, its sections and keys must match all the same.
TEST_F(WinIniTest, NamesMatchWhateverTheLocalesCaseRules) {
  // The whole process is put in this locale, since the C library's case functions follow it.
  testing_support::ScopedProcessLocale turkish("tr_TR.UTF-8");
  ASSERT_TRUE(turkish.installed()) << "tr_TR.UTF-8 is not installed";
  EXPECT_EQ(win::GetProfileString("INTL", "SDECIMAL", "?"), ",") << "derived from the locale";
  fs::create_directories(home_.windowsDirectory());
  // The file name, the section and the keys all differ in case from the names asked for, and two
  // of them turn on the letter "i".
  std::ofstream(home_.windowsDirectory() / "win.ini") << "[INTL]\nsdecimal=;\nITIME=1\n";
  EXPECT_EQ(win::GetProfileString("intl", "sDecimal", "?"), ";");
  EXPECT_EQ(win::GetProfileInt("Intl", "iTime", 0), 1);
}

struct TimeFormatRow {
  const char* name;
  const char* timeFormat;
  const char* iTime;
  const char* iTLZero;
  const char* sTime;
};

// googletest calls this to describe a row. Without it, the row would be printed as raw bytes.
void PrintTo(const TimeFormatRow& row, std::ostream* out) { *out << row.timeFormat; }

class DeriveTimeKeysTest : public ::testing::TestWithParam<TimeFormatRow> {};

TEST_P(DeriveTimeKeysTest, ReadsClockKindLeadingZeroAndSeparator) {
  const TimeFormatRow& row = GetParam();
  // The "%r" row is expected to come out as this 12-hour format would: clock "0", leading zero
  // "1", separator ":". The two markers are returned as they are given.
  const win::LocaleTimeKeys keys = win::DeriveTimeKeys(row.timeFormat, "%I:%M:%S %p", "AM", "PM");
  EXPECT_EQ(keys.iTime, row.iTime);
  EXPECT_EQ(keys.iTLZero, row.iTLZero);
  EXPECT_EQ(keys.sTime, row.sTime);
  EXPECT_EQ(keys.s1159, "AM");
  EXPECT_EQ(keys.s2359, "PM");
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DeriveTimeKeysTest,
    ::testing::Values(TimeFormatRow{"AmericanAmPm", "%r", "0", "1", ":"},
                      TimeFormatRow{"ColonTwentyFour", "%T", "1", "1", ":"},
                      TimeFormatRow{"FullStops", "%H.%M.%S", "1", "1", "."},
                      TimeFormatRow{"SpacePaddedHour", "%k,%M,%S", "1", "0", ","},
                      TimeFormatRow{"SpacePaddedTwelve", "%l:%M:%S %p", "0", "0", ":"},
                      TimeFormatRow{"NoPadFlag", "%-I:%M %p", "0", "0", ":"},
                      TimeFormatRow{"MultibyteSeparator", "%OH・%OM・%OS", "1", "1", "・"},
                      TimeFormatRow{"WordsBeforeTheHourAndZonesAreDropped", "kl. %H.%M %z", "1",
                                    "1", "."},
                      TimeFormatRow{"ZoneAfterTheMarker", "%I:%M:%S %p %Z", "0", "1", ":"},
                      // Formats the clock cannot write: the 24-hour clock with ":".
                      TimeFormatRow{"GapsDiffer", "%H時%M分%S秒", "1", "1", ":"},
                      TimeFormatRow{"GapsDifferWithoutSeconds", "%OH時%M分", "1", "1", ":"},
                      TimeFormatRow{"WordsAfterTheSeconds", "%k.%M.%S Uhr", "1", "0", ":"},
                      TimeFormatRow{"WiderSeparator", "%H h %M h %S", "1", "1", ":"},
                      TimeFormatRow{"MarkerBeforeTheHour", "%p %I:%M:%S %Z", "1", "1", ":"},
                      TimeFormatRow{"TextBeforeTheMarker", "%l:%M:%S.%p", "1", "0", ":"},
                      TimeFormatRow{"NoSeparator", "%H%M", "1", "1", ":"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no hour in the format the keys stay unset, unlike the formats above that fall back to the
// 24-hour clock. An empty marker is passed on as an empty text.
TEST(DeriveTimeKeys, AFormatWithoutAnHourGivesOnlyTheMarkers) {
  const win::LocaleTimeKeys keys = win::DeriveTimeKeys("%M:%S", "", "", "");
  EXPECT_FALSE(keys.iTime.has_value());
  EXPECT_FALSE(keys.sTime.has_value());
  EXPECT_EQ(keys.s1159, "");
}

}  // namespace
