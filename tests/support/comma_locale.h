#pragma once
// The process in a locale with a decimal comma, as the program runs for a
// user who has one: the C library's locale set from the environment, no
// WIN.INI, and the decimal separator loaded at start from the locale. At the
// end the separator is loaded again in the neutral locale (".").
#include <gtest/gtest.h>

#include <optional>

#include "support/env_guards.h"
#include "sysinfo/general_float_text.h"

namespace testing_support {

inline constexpr const char* kCommaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};

class ScopedCommaLocale {
 public:
  explicit ScopedCommaLocale(const char* name) : locale_(std::in_place, name) {
    LoadDecimalSeparator();
  }
  ~ScopedCommaLocale() {
    locale_.reset();
    LoadDecimalSeparator();
  }
  ScopedCommaLocale(const ScopedCommaLocale&) = delete;
  ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

  // scripts/test.sh installs the locales; elsewhere a missing one fails the
  // test rather than letting it pass without the comma.
  ::testing::AssertionResult Ready() const {
    if (!locale_->installed()) return ::testing::AssertionFailure() << "locale not installed";
    if (DecimalSeparator() != ",")
      return ::testing::AssertionFailure() << "separator is " << DecimalSeparator();
    return ::testing::AssertionSuccess();
  }

 private:
  ScopedConfigHome home_;
  std::optional<ScopedProcessLocale> locale_;
};

}  // namespace testing_support
