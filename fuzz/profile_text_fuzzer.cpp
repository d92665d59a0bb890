// The profile text model on any text: it comes back out byte for byte, a
// value set is the value got (without a pair of quotes around it), a value
// the key already has changes nothing, and setting one key changes no other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/profile_text.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The next line of text and what follows it; a line ends at LF, CR or CR LF.
std::string_view NextLine(std::string_view& text) {
  std::size_t end = 0;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
  const std::string_view line = text.substr(0, end);
  std::size_t next = end;
  if (next < text.size()) next += text.substr(next).starts_with("\r\n") ? 2 : 1;
  text.remove_prefix(next);
  return line;
}

// Every (section, key) the text seems to hold, found the simple way; the
// model's answers for them are compared before and after a change.
std::vector<std::pair<std::string, std::string>> NamesIn(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> names;
  std::string section;
  while (!text.empty()) {
    const std::string_view line = Trim(NextLine(text));
    if (line.starts_with('[') && line.find(']') != std::string_view::npos)
      section = Trim(line.substr(1, line.find(']') - 1));
    else if (const std::size_t equals = line.find('='); equals != std::string_view::npos)
      names.emplace_back(section, Trim(line.substr(0, equals)));
    if (names.size() > 64) break;
  }
  return names;
}

// What a value written reads back as: without one pair of quotes around it.
std::string_view ReadBack(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// A name or value the caller may pass: one line, no separators of the
// format inside it, no blanks around it.
std::string Clean(std::string_view text, std::string_view forbidden) {
  std::string out;
  for (char c : text)
    if (c != '\n' && c != '\r' && forbidden.find(c) == std::string_view::npos) out += c;
  return std::string(Trim(out));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The last three lines of the input, when it has them, name the change:
  // section, key and value; the rest is the file.
  std::string_view file = input;
  std::string_view parts[3];
  for (int i = 2; i >= 0; --i) {
    const std::size_t lf = file.rfind('\n');
    if (lf == std::string_view::npos) break;
    parts[i] = file.substr(lf + 1);
    file = file.substr(0, lf);
  }

  const win::ProfileText model(file);
  if (model.Text() != file) std::abort();  // round trip

  const std::string section = Clean(parts[0], "[]");
  const std::string key = Clean(parts[1], "=[;");
  const std::string value = Clean(parts[2], "");
  if (section.empty() || key.empty()) return 0;

  const auto names = NamesIn(file);
  std::vector<std::optional<std::string>> before;
  for (const auto& [s, k] : names) before.push_back(model.Value(s, k));

  win::ProfileText changed = model;
  const bool textChanged = changed.SetValue(section, key, value);
  if (changed.Value(section, key) != ReadBack(value)) std::abort();  // set, then get
  // A key that read as the value already is left alone, and only then.
  if (textChanged == (changed.Text() == model.Text())) std::abort();
  if (!textChanged && model.Value(section, key) != ReadBack(value)) std::abort();
  // The changed text reads back as the same model.
  const win::ProfileText reread(changed.Text());
  if (reread.Text() != changed.Text() || reread.Value(section, key) != ReadBack(value))
    std::abort();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& [s, k] = names[i];
    if (SameName(Trim(s), section) && SameName(Trim(k), key)) continue;
    if (reread.Value(s, k) != before[i]) std::abort();  // other keys unchanged
  }
  return 0;
}
