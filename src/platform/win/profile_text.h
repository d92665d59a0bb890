#pragma once
// The text of one profile file, held line by line so that a change touches
// only the line it concerns: every other line, comment, blank and line ending
// comes back out exactly as it went in.
//
// A line "[name]" opens a section; "key=value" inside a section is an entry
// (blanks around key and value do not count); a line starting with ";" is a
// comment; anything else is kept and otherwise ignored. Names compare without
// regard to ASCII case; when a name occurs twice, the first one counts.
//
// The lines are views into the text as read (and into the few lines changed
// since), grouped by section, so that a file of millions of lines is read,
// searched, changed and written out in one pass each.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win {

class ProfileText {
 public:
  explicit ProfileText(std::string_view text = {});
  explicit ProfileText(std::string&& text);

  // The value of key in section, or nothing when either is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Replaces the value where it stands; a new key goes after the last entry
  // of its section, a new section at the end of the text. Names are taken
  // without surrounding blanks.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  enum class Kind : uint8_t { kSection, kEntry, kOther };
  enum class Ending : uint8_t { kNone, kLf, kCrLf };
  // Small, since a large file has millions of them.
  struct Line {
    std::string_view content;  // without its line ending
    uint32_t nameStart = 0;    // the section's or the key's name, in content
    uint32_t nameLength = 0;
    uint32_t valueStart = 0;  // for an entry: where the value begins in content
    Ending ending = Ending::kNone;
    Kind kind = Kind::kOther;

    std::string_view Name() const { return content.substr(nameStart, nameLength); }
    std::string_view EndingText() const;
  };
  // A section's header and the lines up to the next header; the lines
  // before the first header form a section without one.
  struct Section {
    std::optional<Line> header;
    std::vector<Line> lines;
  };
  // The text read and every line made since: lines point into it, and
  // copies of a ProfileText share it (it only grows).
  struct Storage {
    std::string source;
    std::deque<std::string> madeLines;
  };

  void Parse(std::string_view text);
  static Line ParseLine(std::string_view content, Ending ending);
  static void SetName(Line& line, std::string_view name);
  Line MakeLine(std::string content);
  // The sections of that name, in the order of the text.
  const std::vector<std::size_t>& SectionsNamed(std::string_view section) const;
  const Section* FindSection(std::string_view section) const;
  const Line* FindEntry(std::string_view section, std::string_view key) const;
  // The line that comes before position `index` of `section`'s lines.
  Line* LineBefore(Section& section, std::size_t index);
  void Insert(Section& section, std::size_t index, std::string content);

  std::shared_ptr<Storage> storage_;
  std::string_view byteOrderMark_;
  std::vector<Section> sections_;
  // The answers of SectionsNamed so far: a file may have millions of
  // sections, and the same few names are asked for again and again.
  mutable std::vector<std::pair<std::string, std::vector<std::size_t>>> sectionsNamed_;
  Ending newline_ = Ending::kLf;  // the file's own line ending, for lines we add
};

}  // namespace win
