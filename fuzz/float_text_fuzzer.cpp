// The float text: any value's text is well formed (digits, at most one
// separator, "E" and a signed exponent in scientific form only, no trailing
// zeros after the separator) and reads back as the value to 15 significant
// digits.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sysinfo/general_float_text.h"

namespace {

bool WellFormed(const std::string& text) {
  std::size_t at = text[0] == '-' ? 1 : 0;
  const std::size_t mantissaEnd = std::min(text.find('E'), text.size());
  const std::string mantissa = text.substr(at, mantissaEnd - at);
  if (mantissa.empty() || mantissa.find_first_not_of("0123456789.") != std::string::npos)
    return false;
  const std::size_t point = mantissa.find('.');
  if (point != std::string::npos) {
    if (mantissa.find('.', point + 1) != std::string::npos) return false;
    if (point == 0 || point + 1 == mantissa.size() || mantissa.back() == '0') return false;
  }
  if (mantissaEnd == text.size()) return true;
  // Scientific: one digit before the separator, an exponent without "+".
  if (!(point == std::string::npos ? mantissa.size() == 1 : point == 1)) return false;
  std::string exponent = text.substr(mantissaEnd + 1);
  if (exponent.starts_with('-')) exponent.erase(0, 1);
  return !exponent.empty() && exponent.find_first_not_of("0123456789") == std::string::npos &&
         (exponent.size() == 1 || exponent[0] != '0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  long double value;
  if (size >= sizeof(long double)) {
    std::memcpy(&value, data, sizeof value);
  } else {
    double narrow = 0;
    std::memcpy(&narrow, data, std::min(size, sizeof narrow));
    value = narrow;
  }
  const std::string text = GeneralFloatText(value);
  if (std::isnan(value)) return text == "NAN" ? 0 : (std::abort(), 0);
  if (std::isinf(value)) return text == (value < 0 ? "-INF" : "INF") ? 0 : (std::abort(), 0);
  if (text.empty() || !WellFormed(text)) std::abort();

  long double back = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
  // Read back in the widest type: the magnitude may lie beyond a double's.
  if (error == std::errc::result_out_of_range) return 0;
  if (error != std::errc() || end != text.data() + text.size()) std::abort();
  if (value == 0) return back == 0 ? 0 : (std::abort(), 0);
  // 15 significant digits: within half a unit of the 15th digit, and a
  // rounding of the subnormal range's last bits.
  const long double tolerance = std::fabs(value) * 5.0001e-15L + LDBL_TRUE_MIN * 2;
  if (std::fabs(back - value) > tolerance) std::abort();
  // A value close to its text reads back as that text.
  if (GeneralFloatText(back) != text) std::abort();
  return 0;
}
