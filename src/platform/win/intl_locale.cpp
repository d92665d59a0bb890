#include "platform/win/intl_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>

#include "platform/rtl/ascii.h"

namespace win {
namespace {

// The locale name the environment gives a category, as setlocale(cat, "")
// would choose it.
std::string EnvironmentLocaleName(const char* categoryVariable) {
  for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

bool IsNeutralLocale(std::string_view name) {
  return name == "C" || name == "POSIX" || name.starts_with("C.");
}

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

// A locale for one category, freed with the holder.
class CategoryLocale {
 public:
  CategoryLocale(int mask, const char* categoryVariable) {
    const std::string name = EnvironmentLocaleName(categoryVariable);
    if (!IsNeutralLocale(name)) locale_ = newlocale(mask, name.c_str(), locale_t(0));
  }
  ~CategoryLocale() {
    if (locale_) freelocale(locale_);
  }
  CategoryLocale(const CategoryLocale&) = delete;
  CategoryLocale& operator=(const CategoryLocale&) = delete;

  explicit operator bool() const { return locale_ != locale_t(0); }
  std::string Info(nl_item item) const { return nl_langinfo_l(item, locale_); }

 private:
  locale_t locale_ = locale_t(0);
};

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
    const CategoryLocale numeric(LC_NUMERIC_MASK, "LC_NUMERIC");
    if (numeric) value = numeric.Info(RADIXCHAR);
  } else {
    const CategoryLocale time(LC_TIME_MASK, "LC_TIME");
    if (!time) return std::nullopt;
    const LocaleTimeKeys keys = DeriveTimeKeys(time.Info(T_FMT), time.Info(T_FMT_AMPM),
                                               time.Info(AM_STR), time.Info(PM_STR));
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
