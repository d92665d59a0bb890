/*
 * Checks how a floating-point number is written with up to 15 significant digits, and which
 * decimal separator it gets. One table of values runs first as it stands and then under each comma
 * locale, where the digits must stay the same. The separator is state shared by the whole process:
 * LoadDecimalSeparator sets it from WIN.INI, and GeneralFloatText uses it. The fixture for those
 * tests therefore writes its own file, loads it, and puts the dot back afterwards.
 */
#include "sysinfo/general_float_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/comma_locale.h"
#include "support/env_guards.h"

namespace {

struct FloatCase {
  const char* name;
  long double value;
  const char* text;
};

// Values from 0.0001 up to just below 1E15 are written in full, and others with an exponent. The
// choice follows the rounding to 15 digits: 999999999999999.6 rounds up to 1E15 and so takes the
// exponent form. Trailing zeros are dropped, and negative zero loses its sign.
const FloatCase kFloatCases[] = {
    FloatCase{"Zero", 0.0L, "0"},
    FloatCase{"NegativeZero", -0.0L, "0"},
    FloatCase{"Integer", 8.0L, "8"},
    FloatCase{"Fraction", 1.5L, "1.5"},
    FloatCase{"NegativeFraction", -15.734375L, "-15.734375"},
    FloatCase{"NegativeSmall", -0.000015L, "-1.5E-5"},
    FloatCase{"BelowTenThousandth", 0.000015L, "1.5E-5"},
    FloatCase{"TenThousandth", 0.0001L, "0.0001"},
    FloatCase{"JustBelowTenThousandth", 0.00009L, "9E-5"},
    FloatCase{"SmallFixed", 0.00048828125L, "0.00048828125"},
    FloatCase{"KilobyteAndHalfInMegabytes", 1536 / 1048576.0L, "0.00146484375"},
    FloatCase{"BelowTenToFifteen", 999999999999999.0L, "999999999999999"},
    FloatCase{"TenToFifteen", 1e15L, "1E15"},
    FloatCase{"LargeWithDigits", 123456789012345678.0L, "1.23456789012346E17"},
    FloatCase{"RoundsUpIntoTenToFifteen", 999999999999999.6L, "1E15"},
    FloatCase{"OneThird", 1.0L / 3, "0.333333333333333"},
    FloatCase{"TwoThirds", 2.0L / 3, "0.666666666666667"},
    FloatCase{"DoublePrecisionNoise", 0.1, "0.1"},
    FloatCase{"PadsIntegerDigits", 1.5e14L, "150000000000000"},
    FloatCase{"TwoTerabytesInKilobytes", 2147483648.0L, "2147483648"},
    FloatCase{"SixteenDigitsRounded", 1234567.891234567L, "1234567.89123457"}};

class GeneralFloatTextTest : public testing::TestWithParam<FloatCase> {};

TEST_P(GeneralFloatTextTest, WritesFifteenSignificantDigits) {
  EXPECT_EQ(GeneralFloatText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, GeneralFloatTextTest, testing::ValuesIn(kFloatCases),
                         [](const testing::TestParamInfo<FloatCase>& info) {
                           return std::string(info.param.name);
                         });

// The C library formats numbers with the user's decimal comma once the
// toolkit has set the locale; the digits must not change with it. The
// separator itself is the profile's, "." here.
class GeneralFloatTextUnderLocaleTest : public testing::TestWithParam<const char*> {};

TEST_P(GeneralFloatTextUnderLocaleTest, WritesTheSameDigitsAsInTheNeutralLocale) {
  testing_support::ScopedProcessLocale locale(GetParam());
  ASSERT_TRUE(locale.installed()) << GetParam() << " is not installed";
  for (const FloatCase& row : kFloatCases)
    EXPECT_EQ(GeneralFloatText(row.value), row.text) << row.name;
}

INSTANTIATE_TEST_SUITE_P(CommaLocales, GeneralFloatTextUnderLocaleTest,
                         testing::ValuesIn(testing_support::kCommaLocales),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores, so just the
                           // first two characters of the locale name are used. They must differ
                           // between the locales, because names within a suite have to be unique.
                           return std::string(info.param).substr(0, 2);
                         });

// The separator comes from WIN.INI in a temporary Windows directory, under a
// locale that contributes no intl keys of its own.
class DecimalSeparatorTest : public testing::Test {
 protected:
  void WriteWinIni(const std::string& text) {
    // The directory comes first because opening a file does not create it. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before a test
    // calls LoadDecimalSeparator. Writing again replaces the earlier contents.
    std::filesystem::create_directories(home_.windowsDirectory());
    std::ofstream(home_.windowsDirectory() / "WIN.INI") << text;
  }
  // Removes the file and loads again so that the next test starts with the dot. This runs before
  // the members are destroyed, so the temporary home and the "C" locale still apply to that load.
  void TearDown() override {
    std::filesystem::remove(home_.windowsDirectory() / "WIN.INI");
    LoadDecimalSeparator();
    ASSERT_EQ(DecimalSeparator(), ".");
  }

  testing_support::ScopedConfigHome home_;
  testing_support::ScopedLocale locale_{"C"};
};

TEST_F(DecimalSeparatorTest, FirstCharacterOfSDecimal) {
  // The value holds two characters to show that only the first becomes the separator.
  WriteWinIni("[intl]\r\nsDecimal=,;\r\n");
  LoadDecimalSeparator();
  EXPECT_EQ(DecimalSeparator(), ",");
  EXPECT_EQ(GeneralFloatText(-15.734375L), "-15,734375");
  EXPECT_EQ(GeneralFloatText(0.000015L), "1,5E-5");
  EXPECT_EQ(GeneralFloatText(2.0L), "2");
}

TEST_F(DecimalSeparatorTest, DotWhenKeyIsMissingOrEmpty) {
  // First the key is present but empty, then it is absent while the section still exists; both
  // must fall back to the dot.
  WriteWinIni("[intl]\r\nsDecimal=\r\n");
  LoadDecimalSeparator();
  EXPECT_EQ(GeneralFloatText(1.5L), "1.5");
  WriteWinIni("[intl]\r\niTime=1\r\n");
  LoadDecimalSeparator();
  EXPECT_EQ(GeneralFloatText(1.5L), "1.5");
}

TEST_F(DecimalSeparatorTest, ACommaLocaleWithoutTheKeyGivesOneComma) {
  for (const char* name : testing_support::kCommaLocales) {
    testing_support::ScopedCommaLocale locale(name);
    ASSERT_TRUE(locale.Ready()) << name;
    // No WIN.INI is written here, so the comma can come only from the locale.
    EXPECT_EQ(GeneralFloatText(7950.2515625L), "7950,2515625") << name;
    EXPECT_EQ(GeneralFloatText(0.000015L), "1,5E-5") << name;
  }
}

TEST_F(DecimalSeparatorTest, SeparatorOutsideAscii) {
  WriteWinIni("[intl]\nsDecimal=\xC2\xB7\n");  // middle dot
  LoadDecimalSeparator();
  // The literal is split because a hex escape takes in all the hex digits that follow, and "25"
  // would otherwise become part of \xB7. The separator is one character of two bytes, and both
  // must reach the text.
  EXPECT_EQ(GeneralFloatText(1.25L),
            "1\xC2\xB7"
            "25");
}

}  // namespace
