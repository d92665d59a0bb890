#pragma once
// The "intl" settings of the user's locale, for the WIN.INI keys a user never
// wrote: iTime (0 = 12-hour, 1 = 24-hour clock), iTLZero (1 = hours with a
// leading zero), sTime (time separator), s1159 and s2359 (the texts after a
// morning and an afternoon time), sDecimal (decimal separator).
//
// The locale is the one the environment names (LC_ALL, then LC_TIME or
// LC_NUMERIC, then LANG). The C and POSIX locales (C.UTF-8 included) are no
// one's national convention, so they give nothing and the callers' defaults
// apply; so does a locale that is not installed.
#include <optional>
#include <string>
#include <string_view>

namespace win {

// The value of one intl key from the user's locale; key matches without
// regard to case. Nothing for keys the locale does not answer.
std::optional<std::string> LocaleIntlValue(std::string_view key);

// What a locale's time format says, worked out from its strftime formats.
struct LocaleTimeKeys {
  std::optional<std::string> iTime, iTLZero, sTime, s1159, s2359;
};

// timeFormat is the locale's time format (T_FMT), amPmFormat its 12-hour one
// (T_FMT_AMPM, used where timeFormat says "%r"), am and pm its AM/PM texts.
// The clock writes hour, separator, minutes, separator, seconds and, on the
// 12-hour clock, a blank and the AM/PM text. A format it cannot write so (a
// separator that differs between the gaps or is longer than one character,
// words after the figures, the AM/PM text before the hour) gives the 24-hour
// clock with ":" and the hour's leading zero as the format has it.
LocaleTimeKeys DeriveTimeKeys(std::string_view timeFormat, std::string_view amPmFormat,
                              std::string_view am, std::string_view pm);

}  // namespace win
