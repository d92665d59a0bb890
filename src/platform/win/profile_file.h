#pragma once
// One profile file read once, changed in memory and written back once, for a
// caller that reads or writes many keys together. The single-key profile
// functions (profile.h) are made of it too: each reads the file anew (WIN.INI
// only while it has not changed), and a write writes it back at once.
//
// Memory is the file's size, and no more than twice that at any moment; a
// file too large to be a profile is unreadable without being read, and so is
// one whose reading runs out of memory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/profile_text.h"

namespace win {

// The largest profile file read. Real ones are a few kilobytes (the old
// system kept each within 64 KB); a larger file is no settings file, and not
// worth the memory or the time: a hostile one of this size, all section
// headers, still takes a tenth of a second or so to load and to save.
inline constexpr std::uintmax_t kMaxProfileFileBytes = std::uintmax_t{1} << 20;

class ProfileFile {
 public:
  // Reads the file; a bare file name is taken relative to the Windows
  // directory. A missing file reads as empty.
  explicit ProfileFile(const std::string& fileName);

  // The value of key in section, or nothing when either is missing or the
  // file could not be read.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Changes the text in memory. False, and nothing changed, when the
  // section, key or value would change the file's structure: a section or a
  // key that is blank or holds a line ending, a section that holds "]", a
  // key that holds "=" or starts with "[" or ";" (all taken without the
  // blanks around them), a value that holds a line ending; or when memory
  // runs out.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);

  // Writes the text once, atomically, making the Windows directory when a
  // bare file name needs it; writes nothing when no value has changed since
  // the file was read. False when the system refuses or memory runs out, or
  // when the file exists but could not be read (rewriting it would throw its
  // contents away); nothing on disk has changed then.
  bool Save();

 private:
  std::string fileName_;
  std::string path_;
  bool exists_ = false;
  bool readable_ = false;
  bool changed_ = false;
  ProfileText text_;
};

}  // namespace win
