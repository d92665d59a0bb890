#pragma once
// The text of one profile file, held line by line so that a change touches
// only the line it concerns: every other line, comment, blank and line ending
// comes back out exactly as it went in.
//
// A line "[name]" opens a section; "key=value" inside a section is an entry
// (blanks around key and value do not count); a line starting with ";" is a
// comment; anything else is kept and otherwise ignored. Names compare without
// regard to ASCII case; when a name occurs twice, the first one counts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

class ProfileText {
 public:
  explicit ProfileText(std::string_view text = {});

  // The value of key in section, or nothing when either is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Replaces the value where it stands; a new key goes after the last entry
  // of its section, a new section at the end of the text. Names are taken
  // without surrounding blanks.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  enum class Kind { kSection, kEntry, kOther };
  struct Line {
    std::string content;  // without its line ending
    std::string ending;   // "\r\n", "\n", or "" for a last line without one
    Kind kind = Kind::kOther;
    std::string name;            // the section's or the key's name
    std::size_t valueStart = 0;  // for an entry: where the value begins in content
  };

  static Line Parse(std::string content, std::string ending);
  std::optional<std::size_t> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindEntry(std::string_view section, std::string_view key) const;
  void Insert(std::size_t index, std::string content);

  std::string byteOrderMark_;
  std::vector<Line> lines_;
  std::string newline_ = "\n";  // the file's own line ending, for lines we add
};

}  // namespace win
