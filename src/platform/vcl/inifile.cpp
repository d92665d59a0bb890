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
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (hex) text.remove_prefix(2);
  if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;

  int64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, hex ? 16 : 10);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (hex) {
    if (magnitude > UINT32_MAX) return std::nullopt;
    const auto pattern = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(pattern)) : pattern;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const {
  return CutText(win::GetPrivateProfileString(section, ident, defaultValue, fileName_));
}

int TIniFile::ReadInteger(const std::string& section, const std::string& ident,
                          int defaultValue) const {
  return IntegerText(win::GetPrivateProfileString(section, ident, "", fileName_))
      .value_or(defaultValue);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident,
                        bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
  if (!win::WritePrivateProfileString(section, ident, value, fileName_))
    throw EInOutError("Unable to write to " + fileName_);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
  WriteString(section, ident, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}
