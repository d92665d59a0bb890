#include "platform/win/profile_text.h"

#include <cstring>

#include "platform/rtl/ascii.h"

namespace win {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// By hand: it runs for every line a question passes.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// What a line's content is; for a section or an entry, its name and, for an
// entry, where its value begins.
enum class Kind { kSection, kEntry, kOther };
struct Meaning {
  Kind kind = Kind::kOther;
  std::string_view name;
  std::size_t valueStart = 0;
};

Meaning SectionMeaning(std::string_view trimmed) {
  Meaning meaning;
  const auto close = trimmed.find(']');
  if (close != std::string_view::npos) {
    meaning.kind = Kind::kSection;
    meaning.name = Trim(trimmed.substr(1, close - 1));
  }
  return meaning;
}

Meaning EntryMeaning(std::string_view content) {
  Meaning meaning;
  const auto equals = content.find('=');
  if (equals == std::string_view::npos) return meaning;
  meaning.name = Trim(content.substr(0, equals));
  if (meaning.name.empty()) return meaning;
  meaning.kind = Kind::kEntry;
  const auto valueStart = content.find_first_not_of(kBlanks, equals + 1);
  meaning.valueStart = valueStart == std::string_view::npos ? content.size() : valueStart;
  return meaning;
}

// The value as an entry's text after "=" gives it: without blanks around it
// and without one pair of quotes around that.
std::string_view StoredValue(std::string_view text) {
  text = Trim(text);
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
      text.back() == text.front())
    text = text.substr(1, text.size() - 2);
  return text;
}

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) joined += part;
  return joined;
}

// Room a grown text keeps for more: the few keys a save adds fit in it, and
// a large text does not double (as a string growing on its own does).
constexpr std::size_t kGrowthRoom = 4096;

}  // namespace

ProfileText::ProfileText(std::string_view text) : ProfileText(std::string(text)) {}

ProfileText::ProfileText(std::string&& text) : text_(std::move(text)) {
  if (std::string_view(text_).starts_with(kUtf8Bom)) start_ = kUtf8Bom.size();
  const Line first = LineAt(start_);
  const std::string_view ending(text_.data() + first.end, first.next - first.end);
  if (ending == "\r\n")
    newline_ = "\r\n";
  else if (ending == "\r")
    newline_ = "\r";
}

ProfileText::Line ProfileText::LineAt(std::size_t begin) const {
  Line line{begin, begin, begin};
  const std::size_t size = text_.size();
  while (line.end < size && !IsLineEnd(text_[line.end])) ++line.end;
  line.next = line.end;
  if (line.next < size) {
    const bool crLf =
        text_[line.next] == '\r' && line.next + 1 < size && text_[line.next + 1] == '\n';
    line.next += crLf ? 2 : 1;
  }
  return line;
}

std::string_view ProfileText::Content(const Line& line) const {
  return std::string_view(text_.data() + line.begin, line.end - line.begin);
}

std::optional<ProfileText::Line> ProfileText::NextBracketLine(std::size_t at) const {
  const std::size_t size = text_.size();
  while (at < size) {
    // Most often the line at hand is one: headers tend to follow each other.
    std::size_t first = at;
    while (first < size && IsBlank(text_[first])) ++first;
    if (first < size && text_[first] == '[') return LineAt(at);
    const void* found = std::memchr(text_.data() + at, '[', size - at);
    if (!found) break;
    const auto bracket = static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
    std::size_t lineStart = bracket;
    while (lineStart > at && !IsLineEnd(text_[lineStart - 1])) --lineStart;
    const Line line = LineAt(lineStart);
    if (Trim(std::string_view(text_).substr(lineStart, bracket - lineStart)).empty()) return line;
    at = line.next;
  }
  return std::nullopt;
}

std::optional<ProfileText::Line> ProfileText::LastLine() const {
  std::size_t end = text_.size();
  if (end == start_) return std::nullopt;
  if (std::string_view(text_).ends_with("\r\n"))
    end -= 2;
  else if (IsLineEnd(text_.back()))
    end -= 1;
  std::size_t begin = end;
  while (begin > start_ && !IsLineEnd(text_[begin - 1])) --begin;
  return LineAt(begin);
}

ProfileText::Place ProfileText::Find(std::string_view section, std::string_view key) const {
  Place place;
  bool inSection = false;       // in a section of the name
  bool inFirstSection = false;  // in the first of them
  for (std::size_t at = start_; at < text_.size();) {
    // Outside the sections asked for, only headers count.
    const std::optional<Line> line = inSection ? LineAt(at) : NextBracketLine(at);
    if (!line) break;
    at = line->next;
    const std::string_view content = Content(*line);
    const std::string_view trimmed = Trim(content);
    if (trimmed.starts_with('[')) {
      const Meaning header = SectionMeaning(trimmed);
      if (header.kind != Kind::kSection) continue;
      inFirstSection = false;
      inSection = ascii::EqualsIgnoringCase(header.name, section);
      if (inSection && !place.insertAt) {
        inFirstSection = true;
        place.insertAt = line->next;
      }
      continue;
    }
    if (!inSection || trimmed.starts_with(';')) continue;
    const Meaning entry = EntryMeaning(content);
    if (entry.kind != Kind::kEntry) continue;
    if (inFirstSection) place.insertAt = line->next;
    if (ascii::EqualsIgnoringCase(entry.name, key)) {
      place.entry = *line;
      place.valueStart = line->begin + entry.valueStart;
      return place;
    }
  }
  return place;
}

std::optional<std::string> ProfileText::Value(std::string_view section,
                                              std::string_view key) const {
  const Place place = Find(Trim(section), Trim(key));
  if (!place.entry) return std::nullopt;
  return std::string(StoredValue(
      std::string_view(text_).substr(place.valueStart, place.entry->end - place.valueStart)));
}

void ProfileText::Splice(std::size_t at, std::size_t length, std::string_view replacement) {
  const std::size_t size = text_.size() - length + replacement.size();
  if (size <= text_.capacity()) {
    text_.replace(at, length, replacement);
    return;
  }
  std::string grown;
  grown.reserve(size + kGrowthRoom);
  grown.append(text_, 0, at);
  grown.append(replacement);
  grown.append(text_, at + length);
  text_.swap(grown);
}

void ProfileText::InsertLines(std::size_t at, std::initializer_list<std::string_view> lines) {
  std::string inserted;
  // An ending of ours never joins an ending beside it into one "\r\n",
  // which would lose a line: after a lone carriage return comes another
  // one, and a lone one of ours before a line feed becomes "\r\n", so that
  // the line feed keeps its own line.
  auto endLine = [&] {
    const char before = !inserted.empty() ? inserted.back() : at > start_ ? text_[at - 1] : '\0';
    inserted += before == '\r' && newline_ == "\n" ? std::string_view("\r") : newline_;
  };
  if (at > start_ && !IsLineEnd(text_[at - 1])) endLine();
  for (const std::string_view line : lines) {
    inserted += line;
    endLine();
  }
  if (inserted.back() == '\r' && at < text_.size() && text_[at] == '\n') inserted += '\n';
  Splice(at, 0, inserted);
}

bool ProfileText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  const Place place = Find(section, key);
  if (place.entry) {
    const std::size_t length = place.entry->end - place.valueStart;
    if (StoredValue(std::string_view(text_).substr(place.valueStart, length)) == StoredValue(value))
      return false;
    Splice(place.valueStart, length, value);
    return true;
  }
  const std::string entry = Joined({key, "=", value});
  if (place.insertAt) {
    InsertLines(*place.insertAt, {entry});
    return true;
  }
  const std::string header = Joined({"[", section, "]"});
  if (const auto last = LastLine(); last && !Trim(Content(*last)).empty())
    InsertLines(text_.size(), {"", header, entry});
  else
    InsertLines(text_.size(), {header, entry});
  return true;
}

}  // namespace win
