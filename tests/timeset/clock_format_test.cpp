/*
 * Turns [intl] texts in WIN.INI and locale settings into a clock format and checks the text it
 * gives for fixed times. A test that needs keys writes the file first and reads the format
 * afterwards, because the format reflects the file as it stands at that read. The last test goes
 * through the global ClockFormat and a fake DOS clock instead, so it has to put the global back
 * when it is done.
 */
#include "timeset/clock_format.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/dos/dos_machine.h"
#include "platform/testing/fake_dos_machine.h"
#include "platform/win/intl_locale.h"
#include "support/env_guards.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedConfigHome;
using testing_support::ScopedLocale;

class ClockFormatTest : public ::testing::Test {
 protected:
  // Replaces the whole file, since an ofstream truncates it on opening, so keys from an earlier
  // call do not linger. The directory is made first because a stream does not create it. The
  // temporary stream closes at the end of the statement, before the format is read.
  void WriteWinIni(const std::string& text) const {
    fs::create_directories(home_.windowsDirectory());
    std::ofstream(home_.windowsDirectory() / "WIN.INI", std::ios::binary) << text;
  }
  std::string FormatAt(int h, int m, int s) const {
    return FormatClockText(ReadClockFormat(), h, m, s);
  }

  ScopedConfigHome home_;
  // Keeps the locale of the machine running the tests out of the defaults, because keys missing
  // from WIN.INI are filled from the locale.
  ScopedLocale locale_{"C"};
};

struct ClockRow {
  int iTime, iTLZero;
  const char* at150709;
  const char* at000500;
  const char* at093000;
};

void PrintTo(const ClockRow& row, std::ostream* out) {
  *out << "iTime=" << row.iTime << " iTLZero=" << row.iTLZero;
}

class ClockTableTest : public ClockFormatTest, public ::testing::WithParamInterface<ClockRow> {};

TEST_P(ClockTableTest, FormatsTheThreeTimes) {
  const ClockRow& row = GetParam();
  // The markers are set in every row, also for iTime=1, where the expected texts show that they
  // are left out.
  WriteWinIni("[intl]\niTime=" + std::to_string(row.iTime) +
              "\niTLZero=" + std::to_string(row.iTLZero) + "\ns1159=AM\ns2359=PM\nsTime=:\n");
  EXPECT_EQ(FormatAt(15, 7, 9), row.at150709);
  EXPECT_EQ(FormatAt(0, 5, 0), row.at000500);
  EXPECT_EQ(FormatAt(9, 30, 0), row.at093000);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ClockTableTest,
    ::testing::Values(ClockRow{0, 0, "3:07:09 PM", "12:05:00 AM", "9:30:00 AM"},
                      ClockRow{0, 1, "03:07:09 PM", "12:05:00 AM", "09:30:00 AM"},
                      ClockRow{1, 0, "15:07:09", "0:05:00", "9:30:00"},
                      ClockRow{1, 1, "15:07:09", "00:05:00", "09:30:00"}),
    [](const auto& info) {
      return "iTime" + std::to_string(info.param.iTime) + "_iTLZero" +
             std::to_string(info.param.iTLZero);
    });

TEST_F(ClockFormatTest, DefaultsWhenWinIniSaysNothing) {
  // In the junk text iTime==1 follows a header without its closing bracket, and the [INTL] section
  // holds only a commented-out key and a key without an equals sign.
  const std::string nothingUseful[] = {
      "",                                                             // empty file
      "[windows]\nload=\n",                                           // no intl section
      "[intl]\n",                                                     // empty intl section
      "\x7f\x01garbage\n[intl\niTime==1\n[INTL]\n;iTime=1\nsTime\n",  // junk only
  };
  for (const std::string& text : nothingUseful) {
    WriteWinIni(text);
    const TClockFormat format = ReadClockFormat();
    EXPECT_EQ(format.Pattern, "h:mm:ss AMPM");
    EXPECT_EQ(format.Separator, ":");
    EXPECT_EQ(format.AmText, "am");
    EXPECT_EQ(format.PmText, "pm");
    EXPECT_EQ(FormatClockText(format, 15, 7, 9), "3:07:09 pm");
  }
  fs::remove(home_.windowsDirectory() / "WIN.INI");
  EXPECT_EQ(FormatAt(15, 7, 9), "3:07:09 pm") << "no WIN.INI at all";
}

TEST_F(ClockFormatTest, OddValuesAreCutOrFallBack) {
  // The separator is cut to one character and the markers to seven, so Vormittags becomes Vormitt
  // and 5000 letters become seven.
  WriteWinIni("[intl]\nsTime=.:\ns1159=Vormittags\ns2359=" + std::string(5000, 'P') +
              "\niTLZero=abc\niTime=yes\n");
  const TClockFormat format = ReadClockFormat();
  EXPECT_EQ(format.Separator, ".");
  EXPECT_EQ(format.AmText, "Vormitt");
  EXPECT_EQ(format.PmText, "PPPPPPP");
  EXPECT_EQ(format.Pattern, "h:mm:ss AMPM") << "numbers without digits count as 0";
  EXPECT_EQ(FormatClockText(format, 15, 7, 9), "3.07.09 PPPPPPP");

  WriteWinIni("[intl]\nsTime=\ns1159=\niTime=0\n");
  EXPECT_EQ(FormatAt(9, 30, 0), "9:30:00 ") << "an empty sTime falls back, an empty s1159 stays";
}

TEST_F(ClockFormatTest, FullStopSeparatorAndMultibyteMarkers) {
  WriteWinIni("[intl]\nsTime=.\ns1159=vorm.\ns2359=nachm.\n");
  EXPECT_EQ(FormatAt(15, 7, 9), "3.07.09 nachm.");
  // Eight characters of three bytes each are cut to seven characters, which is 21 bytes. A limit
  // of seven bytes would split the third character.
  WriteWinIni("[intl]\ns1159=午前午前午前午前\n");
  EXPECT_EQ(ReadClockFormat().AmText, "午前午前午前午");
}

TEST_F(ClockFormatTest, MidnightAndNoonOnTheTwelveHourClock) {
  WriteWinIni("[intl]\ns1159=AM\ns2359=PM\n");
  EXPECT_EQ(FormatAt(0, 0, 0), "12:00:00 AM");
  EXPECT_EQ(FormatAt(11, 59, 59), "11:59:59 AM");
  EXPECT_EQ(FormatAt(12, 0, 0), "12:00:00 PM");
  EXPECT_EQ(FormatAt(23, 59, 59), "11:59:59 PM");
}

// The clock of a user who never wrote an intl key, by locale: what the
// locale's time formats give, as the C library of this system reports them.
// A locale whose format the clock cannot write (other words in each gap,
// words after the seconds) shows the 24-hour clock with ":".
struct LocaleClockRow {
  const char* locale;
  const char* timeFormat;  // T_FMT
  const char* amPmFormat;  // T_FMT_AMPM
  const char* am;
  const char* pm;
  const char* at051851;
  const char* at150709;
  const char* at000500;
};

void PrintTo(const LocaleClockRow& row, std::ostream* out) { *out << row.locale; }

const LocaleClockRow kLocaleClocks[] = {
    {"ja_JP.UTF-8", "%H時%M分%S秒", "%p%I時%M分%S秒", "午前", "午後", "05:18:51", "15:07:09",
     "00:05:00"},
    {"zh_CN.UTF-8", "%H时%M分%S秒", "%p %I时%M分%S秒", "上午", "下午", "05:18:51", "15:07:09",
     "00:05:00"},
    {"ko_KR.UTF-8", "%H시 %M분 %S초", "%p %I시 %M분 %S초", "오전", "오후", "05:18:51", "15:07:09",
     "00:05:00"},
    {"de_DE.UTF-8", "%T", "", "", "", "05:18:51", "15:07:09", "00:05:00"},
    {"en_US.UTF-8", "%r", "%I:%M:%S %p", "AM", "PM", "05:18:51 AM", "03:07:09 PM", "12:05:00 AM"},
};

std::string LocaleTestName(const ::testing::TestParamInfo<LocaleClockRow>& info) {
  const std::string locale = info.param.locale;
  return locale.substr(0, locale.find('.'));
}

class LocaleClockTest : public ClockFormatTest,
                        public ::testing::WithParamInterface<LocaleClockRow> {
 protected:
  void ExpectTheRowsTimes(const TClockFormat& format) const {
    const LocaleClockRow& row = GetParam();
    EXPECT_EQ(FormatClockText(format, 5, 18, 51), row.at051851);
    EXPECT_EQ(FormatClockText(format, 15, 7, 9), row.at150709);
    EXPECT_EQ(FormatClockText(format, 0, 5, 0), row.at000500);
  }
};

// The locale's formats as literal input, so this runs on any machine: the
// keys they give, read back from WIN.INI as the clock reads them.
TEST_P(LocaleClockTest, TheLocalesFormatsGiveItsClock) {
  const LocaleClockRow& row = GetParam();
  const win::LocaleTimeKeys keys =
      win::DeriveTimeKeys(row.timeFormat, row.amPmFormat, row.am, row.pm);
  std::string intl = "[intl]\n";
  auto add = [&intl](const char* key, const std::optional<std::string>& value) {
    // A key that was not derived is left out, so that its default applies. An empty value is still
    // written, since an empty key can count as set.
    if (value) intl += std::string(key) + "=" + *value + "\n";
  };
  add("iTime", keys.iTime);
  add("iTLZero", keys.iTLZero);
  add("sTime", keys.sTime);
  add("s1159", keys.s1159);
  add("s2359", keys.s2359);
  WriteWinIni(intl);
  ExpectTheRowsTimes(ReadClockFormat());
}

// The same through the installed locale, where the machine has it.
TEST_P(LocaleClockTest, TheInstalledLocaleGivesTheSameClock) {
  const char* name = GetParam().locale;
  if (locale_t probe = newlocale(LC_ALL_MASK, name, locale_t(0)))
    freelocale(probe);
  else
    GTEST_SKIP() << name << " is not installed";
  // No WIN.INI is written here, so the times come from the locale alone. This object is destroyed
  // before the fixture's C locale, which keeps the two nested.
  ScopedLocale locale(name);
  ExpectTheRowsTimes(ReadClockFormat());
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleClockTest, ::testing::ValuesIn(kLocaleClocks),
                         LocaleTestName);

TEST_F(ClockFormatTest, ClockTextReadsTheDosTimeWithTheLoadedFormat) {
  WriteWinIni("[intl]\niTLZero=1\ns2359=PM\n");
  // The format is a global that other tests in the process share. The checks below are EXPECTs,
  // which do not leave the function, so the restoring line at the end is reached after a failed
  // check too.
  const TClockFormat saved = ClockFormat;
  LoadClockFormat();
  WriteWinIni("[intl]\niTime=1\n");  // later changes show only after a restart

  FakeDosMachine dos;
  dos.SimulateClock({.hour = 15, .minute = 7, .second = 9, .hundredths = 99});
  dos::ScopedDosMachine use(dos);
  EXPECT_EQ(ClockText(), "03:07:09 PM");
  // One request for the time per text, so hour, minute and second belong to the same moment.
  EXPECT_EQ(dos.Calls(0x2C).size(), 1u);
  ClockFormat = saved;
}

}  // namespace
