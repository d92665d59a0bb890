#include "platform/linux/mount_info.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "platform/rtl/ascii.h"

namespace host {
namespace {

// The kernel writes space, tab, newline and backslash as \ooo.
std::string Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string_view digits = field.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string_view::npos) {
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

bool ParseInt(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// The fields of a line, split at blanks (space, tab, vertical tab, form
// feed, carriage return) however many stand between them.
class Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line) {}

  // The next field; false at the end of the line.
  bool Next(std::string_view& field) {
    std::size_t start = 0;
    while (start < rest_.size() && ascii::IsSpace(rest_[start])) ++start;
    std::size_t end = start;
    while (end < rest_.size() && !ascii::IsSpace(rest_[end])) ++end;
    field = rest_.substr(start, end - start);
    rest_.remove_prefix(end);
    return !field.empty();
  }

 private:
  std::string_view rest_;
};

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> entries;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
    Fields fields(text.substr(at, lineEnd - at));
    at = lineEnd + 1;
    // At least six fields stand before the "-" separator (the sixth holds
    // the mount options, optional fields may follow); the first five are kept.
    std::string_view fixed[5];
    std::size_t before = 0;
    std::string_view field;
    bool separated = false;
    while (fields.Next(field)) {
      if (field == "-") {
        separated = true;
        break;
      }
      if (before < std::size(fixed)) fixed[before] = field;
      ++before;
    }
    std::string_view fsType, source;
    if (!separated || before < 6 || !fields.Next(fsType) || !fields.Next(source)) continue;
    MountEntry entry;
    if (!ParseInt(fixed[0], entry.id) || !ParseInt(fixed[1], entry.parentId)) continue;
    entry.majorMinor = fixed[2];
    entry.root = Unescape(fixed[3]);
    entry.mountPoint = Unescape(fixed[4]);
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
