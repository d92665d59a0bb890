/*
 * Loads the environment's locale for one category into a temporary holder and copies the wanted
 * texts out before the holder frees it. A neutral name or a failed load leaves the holder empty,
 * and the public functions then return nothing.
 */
#include "platform/linux/locale_formats.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string_view>

namespace host {
namespace {

// The locale name the environment gives a category, as setlocale(cat, "")
// would choose it.
std::string EnvironmentLocaleName(const char* categoryVariable) {
  for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to an empty text is passed over like an unset one: with LC_ALL empty and LANG
    // "de_DE.UTF-8", LANG decides.
    if (value && *value) return value;
  }
  return "C";
}

bool IsNeutralLocale(std::string_view name) {
  return name == "C" || name == "POSIX" || name.starts_with("C.");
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
  // Call only when the holder is not empty. The text is copied because the pointer belongs to the
  // locale and must not be used after freelocale.
  std::string Info(nl_item item) const { return nl_langinfo_l(item, locale_); }

 private:
  locale_t locale_ = locale_t(0);
};

}  // namespace

std::optional<LocaleTimeFormats> TimeFormats() {
  const CategoryLocale time(LC_TIME_MASK, "LC_TIME");
  if (!time) return std::nullopt;
  return LocaleTimeFormats{time.Info(T_FMT), time.Info(T_FMT_AMPM), time.Info(AM_STR),
                           time.Info(PM_STR)};
}

std::optional<std::string> DecimalPoint() {
  const CategoryLocale numeric(LC_NUMERIC_MASK, "LC_NUMERIC");
  if (!numeric) return std::nullopt;
  return numeric.Info(RADIXCHAR);
}

}  // namespace host
