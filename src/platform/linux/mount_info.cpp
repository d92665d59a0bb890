#include "platform/linux/mount_info.h"

#include <charconv>
#include <sstream>

namespace host {
namespace {

// The kernel writes space, tab, newline and backslash as \ooo.
std::string Unescape(const std::string& field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
        unsigned code = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), code, 8);
        out += char(code);
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool ParseInt(const std::string& text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> entries;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> before;  // up to the "-" separator
    std::string field;
    while (fields >> field && field != "-") before.push_back(field);
    std::string fsType, source;
    if (field != "-" || before.size() < 6 || !(fields >> fsType >> source)) continue;
    MountEntry entry;
    if (!ParseInt(before[0], entry.id) || !ParseInt(before[1], entry.parentId)) continue;
    entry.majorMinor = before[2];
    entry.root = Unescape(before[3]);
    entry.mountPoint = Unescape(before[4]);
    entry.fsType = fsType;
    entry.source = Unescape(source);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace host
