/*
 * Reads one field from left to right, blanks, sign, base mark, then digits, and throws through one
 * shared helper wherever the text breaks that form.
 */
#include "components/dos_integer_text.h"

#include <cstdint>

#include "platform/rtl/ascii.h"
#include "platform/vcl/exceptions.h"

int ReadIntegerField(const std::string& text) {
  auto invalid = [&] { return EConvertError("'" + text + "' is not a valid integer value"); };
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string::npos) throw invalid();
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  int base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at == text.size()) throw invalid();
  int64_t value = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    int digit;
    if (ascii::IsDigit(c))
      digit = c - '0';
    else if (base == 16 && ascii::IsHexDigit(c))
      digit = ascii::ToLower(c) - 'a' + 10;
    else
      throw invalid();
    value = value * base + digit;
    // Checking after each digit keeps the 64-bit sum from overflowing on long input; 2147483648 is
    // let through so that "-2147483648" can still be read.
    if (value > int64_t(INT32_MAX) + 1) throw invalid();
  }
  if (negative) value = -value;
  if (value > INT32_MAX) throw invalid();
  return int(value);
}
