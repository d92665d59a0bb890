#pragma once
// What the user's locale says about times and numbers, for one category.
//
// The locale is the one the environment names (LC_ALL, then LC_TIME or
// LC_NUMERIC, then LANG), as setlocale(category, "") would choose it, read
// without changing the process's own locale. The C and POSIX locales
// (C.UTF-8 included) are no one's national convention, so they give nothing;
// neither does a locale that is not installed. The texts are the locale's
// bytes, in its own character set.
#include <optional>
#include <string>

namespace host {

struct LocaleTimeFormats {
  std::string timeFormat;  // T_FMT, as for strftime
  std::string amPmFormat;  // T_FMT_AMPM: the 12-hour format "%r" stands for
  std::string am, pm;      // AM_STR, PM_STR
};

// The user's LC_TIME.
std::optional<LocaleTimeFormats> TimeFormats();

// The user's LC_NUMERIC decimal point (RADIXCHAR).
std::optional<std::string> DecimalPoint();

}  // namespace host
