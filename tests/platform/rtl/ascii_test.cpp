/*
 * Checks that the ascii helpers change and classify only ASCII characters, whatever the process
 * locale is. One test installs a Turkish locale for its whole length and calls the helpers under
 * it.
 */
#include "platform/rtl/ascii.h"

#include <gtest/gtest.h>

#include "support/env_guards.h"

namespace {

TEST(Ascii, CaseAndClassesIgnoreTheLocale) {
  // Turkish pairs i with a dotted capital I, so a mapping that followed the locale could miss
  // WIN.INI.
  testing_support::ScopedProcessLocale turkish("tr_TR.UTF-8");
  ASSERT_TRUE(turkish.installed()) << "tr_TR.UTF-8 is not installed";
  EXPECT_EQ(ascii::ToUpper("win.ini"), "WIN.INI");
  EXPECT_EQ(ascii::ToLower("INTL"), "intl");
  EXPECT_TRUE(ascii::EqualsIgnoringCase("sDecimal", "SDECIMAL"));
  EXPECT_FALSE(ascii::EqualsIgnoringCase("intl", "int"));
  EXPECT_EQ(ascii::ToUpper("\xC4\xB1i"), "\xC4\xB1I") << "bytes outside ASCII stay";
  EXPECT_FALSE(ascii::EqualsIgnoringCase("\xC4\xB0", "i")) << "dotted capital I is no ASCII i";
  for (char c : std::string_view("09afAF")) EXPECT_TRUE(ascii::IsHexDigit(c)) << c;
  for (char c : std::string_view("gG:/ \xA0")) EXPECT_FALSE(ascii::IsHexDigit(c)) << c;
  for (char c : std::string_view(" \t\n\v\f\r")) EXPECT_TRUE(ascii::IsSpace(c));
  EXPECT_FALSE(ascii::IsSpace('\xA0'));
  EXPECT_FALSE(ascii::IsDigit('\xB2')) << "superscript two in Latin-1";
}

}  // namespace
