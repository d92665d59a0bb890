#include "platform/win/profile_text.h"

#include <algorithm>

#include "platform/rtl/ascii.h"

namespace win {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

ProfileText::ProfileText(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) {
    byteOrderMark_ = kUtf8Bom;
    text.remove_prefix(kUtf8Bom.size());
  }
  bool newlineKnown = false;
  while (!text.empty()) {
    const auto lf = text.find('\n');
    std::string_view content = text.substr(0, lf);
    std::string_view ending;
    if (lf != std::string_view::npos) {
      const bool crlf = !content.empty() && content.back() == '\r';
      if (crlf) content.remove_suffix(1);
      ending = crlf ? "\r\n" : "\n";
      text.remove_prefix(lf + 1);
      if (!newlineKnown) {
        newline_ = ending;
        newlineKnown = true;
      }
    } else {
      text = {};
    }
    lines_.push_back(Parse(std::string(content), std::string(ending)));
  }
}

ProfileText::Line ProfileText::Parse(std::string content, std::string ending) {
  Line line;
  line.content = std::move(content);
  line.ending = std::move(ending);
  const std::string_view trimmed = Trim(line.content);
  if (trimmed.starts_with('[')) {
    const auto close = trimmed.find(']');
    if (close != std::string_view::npos) {
      line.kind = Kind::kSection;
      line.name = Trim(trimmed.substr(1, close - 1));
    }
    return line;
  }
  if (trimmed.starts_with(';')) return line;
  const auto equals = line.content.find('=');
  if (equals == std::string::npos) return line;
  const std::string_view key = Trim(std::string_view(line.content).substr(0, equals));
  if (key.empty()) return line;
  line.kind = Kind::kEntry;
  line.name = key;
  const auto valueStart = line.content.find_first_not_of(kBlanks, equals + 1);
  line.valueStart = valueStart == std::string::npos ? line.content.size() : valueStart;
  return line;
}

std::optional<std::size_t> ProfileText::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::kSection && ascii::EqualsIgnoringCase(lines_[i].name, section))
      return i;
  return std::nullopt;
}

std::optional<std::size_t> ProfileText::FindEntry(std::string_view section,
                                                  std::string_view key) const {
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::kSection)
      inSection = ascii::EqualsIgnoringCase(line.name, section);
    else if (inSection && line.kind == Kind::kEntry && ascii::EqualsIgnoringCase(line.name, key))
      return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileText::Value(std::string_view section,
                                              std::string_view key) const {
  const auto entry = FindEntry(Trim(section), Trim(key));
  if (!entry) return std::nullopt;
  const Line& line = lines_[*entry];
  return std::string(Trim(std::string_view(line.content).substr(line.valueStart)));
}

void ProfileText::Insert(std::size_t index, std::string content) {
  // The line before a new one needs an ending of its own, even when it was
  // the file's unterminated last line.
  if (index > 0 && lines_[index - 1].ending.empty()) lines_[index - 1].ending = newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index),
                Parse(std::move(content), newline_));
}

void ProfileText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (const auto entry = FindEntry(section, key)) {
    Line& line = lines_[*entry];
    line.content.replace(line.valueStart, std::string::npos, value);
    return;
  }
  const std::string entryText = std::string(key) + "=" + std::string(value);
  if (const auto header = FindSection(section)) {
    std::size_t after = *header;
    for (std::size_t i = *header + 1; i < lines_.size() && lines_[i].kind != Kind::kSection; ++i)
      if (lines_[i].kind == Kind::kEntry) after = i;
    Insert(after + 1, entryText);
    return;
  }
  if (!lines_.empty() && !Trim(lines_.back().content).empty()) Insert(lines_.size(), "");
  Insert(lines_.size(), "[" + std::string(section) + "]");
  Insert(lines_.size(), entryText);
}

std::string ProfileText::Text() const {
  std::string text = byteOrderMark_;
  for (const Line& line : lines_) text += line.content + line.ending;
  return text;
}

}  // namespace win
