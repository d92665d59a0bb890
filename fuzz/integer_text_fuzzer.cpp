// The DOS component's integer fields against a reference reading: leading
// blanks, a sign, decimal digits or "$" and hexadecimal digits, within 32
// bits; anything else is the conversion error with the text in its message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "components/dos_integer_text.h"
#include "platform/vcl/exceptions.h"

namespace {

std::optional<int32_t> Reference(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at == text.size()) return std::nullopt;
  // Wide enough for any number of digits: stop once past the 32-bit range.
  unsigned __int128 value = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    value = value * base + digit;
    if (value > (unsigned __int128)1 << 40) value = (unsigned __int128)1 << 40;
  }
  const __int128 signedValue = negative ? -(__int128)value : (__int128)value;
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return std::nullopt;
  return int32_t(signedValue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<int32_t> expected = Reference(text);
  std::optional<int32_t> got;
  try {
    got = ReadIntegerField(text);
  } catch (const EConvertError& error) {
    // The message is a C string: a NUL in the text ends it there.
    const std::string message = "'" + text + "' is not a valid integer value";
    if (error.Message() != message.substr(0, message.find('\0'))) std::abort();
  }
  if (got != expected) std::abort();
  return 0;
}
