#include "platform/linux/mount_info.h"

#include <algorithm>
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

// The kernel's escapes for a field: space, tab, newline and backslash.
std::string Escape(const std::string& field) {
  std::string out;
  for (const char c : field) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
      const unsigned code = static_cast<unsigned char>(c);
      out += '\\';
      out += char('0' + (code >> 6));
      out += char('0' + ((code >> 3) & 7));
      out += char('0' + (code & 7));
    } else {
      out += c;
    }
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

std::string WithRootMount(std::string table, const std::string& rootMajorMinor,
                          std::string_view widerTable, const std::string& fallbackType) {
  const std::vector<MountEntry> own = ParseMountInfo(table);
  int freeId = 1;
  for (const MountEntry& mount : own) {
    if (mount.mountPoint == "/") return table;
    freeId = std::max(freeId, mount.id + 1);
  }
  if (rootMajorMinor.empty()) return table;
  // Of the wider table's mounts of that device, the whole file system
  // (root "/") is the best witness of its type and source.
  const MountEntry* witness = nullptr;
  const std::vector<MountEntry> wider = ParseMountInfo(widerTable);
  for (const MountEntry& mount : wider)
    if (mount.majorMinor == rootMajorMinor &&
        (!witness || (mount.root == "/" && witness->root != "/")))
      witness = &mount;
  std::string type = witness ? witness->fsType : fallbackType;
  if (type.empty()) type = "unknown";
  const std::string source = witness ? witness->source : "none";
  if (!table.empty() && !table.ends_with('\n')) table += '\n';
  table += std::to_string(freeId) + " 0 " + rootMajorMinor + " / / rw - " + Escape(type) + " " +
           Escape(source.empty() ? "none" : source) + " rw\n";
  return table;
}

}  // namespace host
