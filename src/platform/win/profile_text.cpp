#include "platform/win/profile_text.h"

#include <algorithm>

#include "platform/rtl/ascii.h"

namespace win {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  // An empty result still points into the text: names are kept as offsets
  // from their line's start.
  if (first == std::string_view::npos) return text.substr(text.size());
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

ProfileText::ProfileText(std::string_view text) : ProfileText(std::string(text)) {}

ProfileText::ProfileText(std::string&& text) : storage_(std::make_shared<Storage>()) {
  storage_->source = std::move(text);
  Parse(storage_->source);
}

void ProfileText::Parse(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) {
    byteOrderMark_ = text.substr(0, kUtf8Bom.size());
    text.remove_prefix(kUtf8Bom.size());
  }
  // All lines go into one vector sized for them first, and each section
  // then takes its own part in one piece (the largest one the vector
  // itself): growing vectors line by line would copy a large file's lines
  // many times over.
  std::vector<Line> lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::vector<std::size_t> headers;  // where each section's header stands in lines
  bool newlineKnown = false;
  while (!text.empty()) {
    const auto lf = text.find('\n');
    std::string_view content = text.substr(0, lf);
    Ending ending = Ending::kNone;
    if (lf != std::string_view::npos) {
      const bool crlf = !content.empty() && content.back() == '\r';
      if (crlf) content.remove_suffix(1);
      ending = crlf ? Ending::kCrLf : Ending::kLf;
      text.remove_prefix(lf + 1);
      if (!newlineKnown) {
        newline_ = ending;
        newlineKnown = true;
      }
    } else {
      text = {};
    }
    lines.push_back(ParseLine(content, ending));
    if (lines.back().kind == Kind::kSection) headers.push_back(lines.size() - 1);
  }
  // Section k's lines run from starts[k] to ends[k]; the first section has
  // no header.
  std::vector<std::size_t> starts{0};
  std::vector<std::size_t> ends;
  for (const std::size_t header : headers) {
    ends.push_back(header);
    starts.push_back(header + 1);
  }
  ends.push_back(lines.size());
  std::size_t largest = 0;
  for (std::size_t k = 0; k < starts.size(); ++k)
    if (ends[k] - starts[k] > ends[largest] - starts[largest]) largest = k;
  sections_.resize(starts.size());
  for (std::size_t k = 0; k < starts.size(); ++k) {
    if (k > 0) sections_[k].header = lines[headers[k - 1]];
    if (k != largest)
      sections_[k].lines.assign(lines.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                                lines.begin() + static_cast<std::ptrdiff_t>(ends[k]));
  }
  // The largest part keeps the vector itself.
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(ends[largest]), lines.end());
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(starts[largest]));
  sections_[largest].lines = std::move(lines);
}

std::string_view ProfileText::Line::EndingText() const {
  switch (ending) {
    case Ending::kLf:
      return "\n";
    case Ending::kCrLf:
      return "\r\n";
    case Ending::kNone:
      break;
  }
  return {};
}

// Names are views into their line's content, kept as offsets to keep lines small.
void ProfileText::SetName(Line& line, std::string_view name) {
  line.nameStart = static_cast<uint32_t>(name.data() - line.content.data());
  line.nameLength = static_cast<uint32_t>(name.size());
}

ProfileText::Line ProfileText::ParseLine(std::string_view content, Ending ending) {
  Line line;
  line.content = content;
  line.ending = ending;
  const std::string_view trimmed = Trim(content);
  if (trimmed.starts_with('[')) {
    const auto close = trimmed.find(']');
    if (close != std::string_view::npos) {
      line.kind = Kind::kSection;
      SetName(line, Trim(trimmed.substr(1, close - 1)));
    }
    return line;
  }
  if (trimmed.starts_with(';')) return line;
  const auto equals = content.find('=');
  if (equals == std::string_view::npos) return line;
  const std::string_view key = Trim(content.substr(0, equals));
  if (key.empty()) return line;
  line.kind = Kind::kEntry;
  SetName(line, key);
  const auto valueStart = content.find_first_not_of(kBlanks, equals + 1);
  line.valueStart =
      static_cast<uint32_t>(valueStart == std::string_view::npos ? content.size() : valueStart);
  return line;
}

ProfileText::Line ProfileText::MakeLine(std::string content) {
  const std::string& kept = storage_->madeLines.emplace_back(std::move(content));
  return ParseLine(kept, newline_);
}

const std::vector<std::size_t>& ProfileText::SectionsNamed(std::string_view section) const {
  for (const auto& [name, indices] : sectionsNamed_)
    if (name == section) return indices;
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < sections_.size(); ++i)
    if (sections_[i].header && ascii::EqualsIgnoringCase(sections_[i].header->Name(), section))
      indices.push_back(i);
  return sectionsNamed_.emplace_back(std::string(section), std::move(indices)).second;
}

const ProfileText::Section* ProfileText::FindSection(std::string_view section) const {
  const std::vector<std::size_t>& named = SectionsNamed(section);
  return named.empty() ? nullptr : &sections_[named.front()];
}

const ProfileText::Line* ProfileText::FindEntry(std::string_view section,
                                                std::string_view key) const {
  for (const std::size_t i : SectionsNamed(section))
    for (const Line& line : sections_[i].lines)
      if (line.kind == Kind::kEntry && ascii::EqualsIgnoringCase(line.Name(), key)) return &line;
  return nullptr;
}

std::optional<std::string> ProfileText::Value(std::string_view section,
                                              std::string_view key) const {
  const Line* entry = FindEntry(Trim(section), Trim(key));
  if (!entry) return std::nullopt;
  return std::string(Trim(entry->content.substr(entry->valueStart)));
}

ProfileText::Line* ProfileText::LineBefore(Section& section, std::size_t index) {
  if (index > 0) return &section.lines[index - 1];
  if (section.header) return &*section.header;
  // Only the lines before the first header have no header, and nothing
  // comes before them.
  return nullptr;
}

void ProfileText::Insert(Section& section, std::size_t index, std::string content) {
  // The line before a new one needs an ending of its own, even when it was
  // the file's unterminated last line. After a carriage return that ends it,
  // a bare "\n" would turn that return into part of the ending.
  if (Line* before = LineBefore(section, index); before && before->ending == Ending::kNone)
    before->ending = before->content.ends_with('\r') ? Ending::kCrLf : newline_;
  section.lines.insert(section.lines.begin() + static_cast<std::ptrdiff_t>(index),
                       MakeLine(std::move(content)));
}

void ProfileText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (const Line* found = FindEntry(section, key)) {
    Line& line = const_cast<Line&>(*found);
    const Line before = line;
    line = MakeLine(std::string(before.content.substr(0, before.valueStart)) + std::string(value));
    line.ending = before.ending;
    line.valueStart = before.valueStart;
    return;
  }
  const std::string entryText = std::string(key) + "=" + std::string(value);
  if (const Section* found = FindSection(section)) {
    Section& s = const_cast<Section&>(*found);
    std::size_t after = 0;
    for (std::size_t i = 0; i < s.lines.size(); ++i)
      if (s.lines[i].kind == Kind::kEntry) after = i + 1;
    Insert(s, after, entryText);
    return;
  }
  Section& last = sections_.back();
  Line* lastLine = LineBefore(last, last.lines.size());
  if (lastLine && !Trim(lastLine->content).empty()) {
    Insert(last, last.lines.size(), "");
    lastLine = &last.lines.back();
  }
  if (lastLine && lastLine->ending == Ending::kNone) lastLine->ending = newline_;
  Section added{MakeLine("[" + std::string(section) + "]"), {}};
  for (auto& [name, indices] : sectionsNamed_)
    if (ascii::EqualsIgnoringCase(added.header->Name(), name)) indices.push_back(sections_.size());
  sections_.push_back(std::move(added));
  Insert(sections_.back(), 0, entryText);
}

std::string ProfileText::Text() const {
  std::size_t size = byteOrderMark_.size();
  auto measure = [&](const Line& line) { size += line.content.size() + line.EndingText().size(); };
  for (const Section& s : sections_) {
    if (s.header) measure(*s.header);
    for (const Line& line : s.lines) measure(line);
  }
  std::string text;
  text.reserve(size);
  text += byteOrderMark_;
  auto append = [&](const Line& line) {
    text += line.content;
    text += line.EndingText();
  };
  for (const Section& s : sections_) {
    if (s.header) append(*s.header);
    for (const Line& line : s.lines) append(line);
  }
  return text;
}

}  // namespace win
