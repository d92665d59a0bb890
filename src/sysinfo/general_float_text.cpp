#include "sysinfo/general_float_text.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

#include "platform/rtl/short_string.h"
#include "platform/win/profile.h"

namespace {

constexpr int kSignificantDigits = 15;

std::string& Separator() {
  static std::string separator = ".";
  return separator;
}

// The value's magnitude rounded to 15 significant digits, as the digit string
// without trailing zeros and the power of ten of its first digit.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits RoundedDigits(long double magnitude) {
  // std::to_chars, unlike the printf family, ignores the locale: the text is
  // always "d.dddddddddddddde[+-]xx", whatever the user's decimal separator.
  char text[64];
  const auto written = std::to_chars(std::begin(text), std::end(text), magnitude,
                                     std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view scientific(text, written.ptr);
  const std::size_t e = scientific.find('e');
  Digits result;
  for (char c : scientific.substr(0, e))
    if (c != '.') result.digits += c;
  std::string_view exponent = scientific.substr(e + 1);
  if (exponent.starts_with('+')) exponent.remove_prefix(1);  // from_chars takes only a minus
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), result.exponent);
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

std::string ScientificText(const Digits& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += Separator() + d.digits.substr(1);
  return text + "E" + std::to_string(d.exponent);
}

std::string FixedText(const Digits& d) {
  const int integerDigits = d.exponent + 1;
  if (integerDigits <= 0) return "0" + Separator() + std::string(-integerDigits, '0') + d.digits;
  if (int(d.digits.size()) <= integerDigits)
    return d.digits + std::string(integerDigits - d.digits.size(), '0');
  return d.digits.substr(0, integerDigits) + Separator() + d.digits.substr(integerDigits);
}

}  // namespace

void LoadDecimalSeparator() {
  const std::string value = win::GetProfileString("intl", "sDecimal", ".");
  Separator() = value.empty() ? "." : CutText(value, 1);
}

const std::string& DecimalSeparator() { return Separator(); }

std::string GeneralFloatText(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  const Digits d = RoundedDigits(std::fabs(value));
  // With the value written as 0.d1d2... x 10^e, e is d.exponent + 1.
  const int e = d.exponent + 1;
  const std::string text = (e > kSignificantDigits || e < -3) ? ScientificText(d) : FixedText(d);
  return value < 0 ? "-" + text : text;
}
