/*
 * Converts between the text of an INI file and typed values. Reads get their text from StoredText
 * and typed writes end in WriteString, so a derived class supplies just those two. TIniFile does
 * so with one profile call each, and a failed write becomes an exception.
 */
#include "platform/vcl/inifile.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/rtl/short_string.h"
#include "platform/vcl/exceptions.h"
#include "platform/win/profile.h"

namespace {

// A whole text as a 32-bit integer: an optional sign, then decimal digits or
// "0x" and up to eight hexadecimal digits (which give the 32-bit pattern, so
// 0xFFFFFFFF is -1). Anything else, including a number out of range, is none.
std::optional<int32_t> IntegerText(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // A bare "0x" is not taken as hexadecimal; it is then read as decimal, stops at the x and is
  // refused.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (hex) text.remove_prefix(2);
  // The sign is already taken off, and from_chars would accept another minus, as in "--5" or
  // "0x-5".
  if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;

  int64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, hex ? 16 : 10);
  // Parsing must reach the end of the text, so "12abc" is refused, not read as 12.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (hex) {
    if (magnitude > UINT32_MAX) return std::nullopt;
    const auto pattern = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    // Negating as unsigned wraps without signed overflow: "-0xFFFFFFFF" gives 1 and "-0x80000000"
    // stays the smallest integer.
    return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(pattern)) : pattern;
  }
  // 64 bits are needed here: -2147483648 is valid although its magnitude does not fit in 32 signed
  // bits.
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

std::string TCustomIniFile::ReadString(const std::string& section, const std::string& ident,
                                       const std::string& defaultValue) const {
  // Stored text wins even when it is empty; the default is used only when there is none.
  if (std::optional<std::string> stored = StoredText(section, ident)) return CutText(*stored);
  // Only trailing spaces and tabs go, so " a " becomes " a" and a default of nothing but blanks
  // becomes empty.
  const auto last = defaultValue.find_last_not_of(" \t");
  return CutText(defaultValue.substr(0, last == std::string::npos ? 0 : last + 1));
}

int TCustomIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                int defaultValue) const {
  const std::optional<std::string> text = StoredText(section, ident);
  return text ? IntegerText(*text).value_or(defaultValue) : defaultValue;
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& ident,
                              bool defaultValue) const {
  // The default passes through as 1 or 0, so stored text that is no number, such as "yes", gives
  // the default, while "2" gives true.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
  WriteString(section, ident, std::to_string(value));
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

void TCustomIniFile::RaiseUnableToWrite() const {
  throw EInOutError("Unable to write to " + FileName());
}

std::optional<std::string> TIniFile::StoredText(const std::string& section,
                                                const std::string& ident) const {
  // A stored value never holds a line break, so this default means none.
  const std::string stored = win::GetPrivateProfileString(section, ident, "\n", FileName());
  if (stored != "\n") return stored;
  return std::nullopt;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
  if (!win::WritePrivateProfileString(section, ident, value, FileName())) RaiseUnableToWrite();
}
