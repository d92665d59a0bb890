#include "platform/win/intl_locale.h"

#include <algorithm>

#include "platform/linux/locale_formats.h"
#include "platform/rtl/ascii.h"

namespace win {
namespace {

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    i += length;
  }
  return true;
}

// Replaces the composite conversions that stand for a whole time.
std::string ExpandTimeFormat(std::string_view format, std::string_view amPmFormat) {
  std::string expanded;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      expanded += format[i];
      continue;
    }
    const char conversion = format[++i];
    if (conversion == 'T')
      expanded += "%H:%M:%S";
    else if (conversion == 'R')
      expanded += "%H:%M";
    else if (conversion == 'r')
      expanded += amPmFormat.empty() || amPmFormat.find("%r") != std::string_view::npos
                      ? "%I:%M:%S %p"
                      : std::string(amPmFormat);
    else
      expanded += {'%', conversion};
  }
  return expanded;
}

}  // namespace

LocaleTimeKeys DeriveTimeKeys(std::string_view timeFormat, std::string_view amPmFormat,
                              std::string_view am, std::string_view pm) {
  LocaleTimeKeys keys;
  keys.s1159 = std::string(am);
  keys.s2359 = std::string(pm);

  const std::string format = ExpandTimeFormat(timeFormat, amPmFormat);
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    // A conversion: %, glibc's flags, a width, an E or O modifier, a letter.
    std::size_t j = i + 1;
    char flag = 0;
    while (j < format.size() && std::string_view("-_0^#").find(format[j]) != std::string_view::npos)
      flag = format[j++];
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
    if (j < format.size() && (format[j] == 'E' || format[j] == 'O')) ++j;
    if (j >= format.size()) break;
    const char conversion = format[j];
    if (std::string_view("HkIl").find(conversion) == std::string_view::npos) {
      i = j;
      continue;
    }
    const bool twelveHour = conversion == 'I' || conversion == 'l';
    const bool padsWithZero =
        flag == '0' || (flag == 0 && (conversion == 'H' || conversion == 'I'));
    keys.iTime = twelveHour ? "0" : "1";
    keys.iTLZero = padsWithZero ? "1" : "0";
    const std::size_t separatorEnd = format.find('%', j + 1);
    const std::string separator = format.substr(j + 1, separatorEnd - (j + 1));
    if (!separator.empty() && separatorEnd != std::string::npos) keys.sTime = separator;
    break;
  }
  return keys;
}

std::optional<std::string> LocaleIntlValue(std::string_view key) {
  const std::string name = ascii::ToLower(key);
  std::optional<std::string> value;
  if (name == "sdecimal") {
    value = host::DecimalPoint();
  } else {
    const std::optional<host::LocaleTimeFormats> time = host::TimeFormats();
    if (!time) return std::nullopt;
    const LocaleTimeKeys keys =
        DeriveTimeKeys(time->timeFormat, time->amPmFormat, time->am, time->pm);
    if (name == "itime") value = keys.iTime;
    if (name == "itlzero") value = keys.iTLZero;
    if (name == "stime") value = keys.sTime;
    if (name == "s1159") value = keys.s1159;
    if (name == "s2359") value = keys.s2359;
  }
  // A locale in another character set would hand us bytes that are no text
  // of ours.
  if (value && !IsValidUtf8(*value)) return std::nullopt;
  return value;
}

}  // namespace win
