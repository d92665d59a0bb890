#pragma once
// The text of one profile file, kept as the bytes read, so that a change
// touches only the line it concerns: every other line, comment, blank and line
// ending comes back out exactly as it went in.
//
// A line ends at a line feed, a carriage return, or a carriage return and a
// line feed together. A line "[name]" opens a section; "key=value" inside a
// section is an entry: blanks around the key and the value do not count, nor
// does one pair of quotes, single or double, around the value. A line
// starting with ";" is a comment; anything else is kept and otherwise
// ignored. Names compare without regard to ASCII case; when a name occurs
// twice, the first one counts.
//
// Nothing but the text is held, so that the memory taken is the file's size:
// each question reads the text from its start, one pass over the few
// kilobytes (at most megabytes) a profile file has, which outside the
// section asked for looks at section headers only.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace win {

class ProfileText {
 public:
  explicit ProfileText(std::string_view text = {});
  explicit ProfileText(std::string&& text);

  // The value of key in section, or nothing when either is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Replaces the value where it stands; a new key goes after the last entry
  // of its section, a new section at the end of the text, each line with the
  // text's own line ending. Names are taken without surrounding blanks; none
  // of the three may hold a line ending. A key that already reads as it
  // would after the change is left as it stands. True when the text changed.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);

  const std::string& Text() const { return text_; }

 private:
  // A line: its content from begin to end, its ending from end to next.
  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
  };
  // Where a key stands or would go.
  struct Place {
    std::optional<Line> entry;
    std::size_t valueStart = 0;
    // After the last entry of the first section of the name, or after its
    // header when it has none; nothing when there is no such section.
    std::optional<std::size_t> insertAt;
  };

  Line LineAt(std::size_t begin) const;
  std::string_view Content(const Line& line) const;
  // The first line from `at` (a line's start) on that begins with "[" after
  // blanks: other lines are passed over a search for "[" at a time.
  std::optional<Line> NextBracketLine(std::size_t at) const;
  std::optional<Line> LastLine() const;
  Place Find(std::string_view section, std::string_view key) const;
  // Puts lines in at `at`, a line's start, ending the line before when it
  // had no ending.
  void InsertLines(std::size_t at, std::initializer_list<std::string_view> lines);
  void Splice(std::size_t at, std::size_t length, std::string_view replacement);

  std::string text_;
  std::size_t start_ = 0;            // after a byte-order mark
  std::string_view newline_ = "\n";  // the text's first line ending, for lines added
};

}  // namespace win
