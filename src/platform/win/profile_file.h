#pragma once
// One profile file read once, changed in memory and written back once, for a
// caller that reads or writes many keys together. The single-key profile
// functions (profile.h) are made of it too: each reads the file anew, and a
// write writes it back at once.
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/profile_text.h"

namespace win {

class ProfileFile {
 public:
  // Reads the file; a bare file name is taken relative to the Windows
  // directory. A missing file reads as empty.
  explicit ProfileFile(const std::string& fileName);

  // The value of key in section, or nothing when either is missing or the
  // file could not be read.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Changes the text in memory. False, and nothing changed, when the
  // section, key or value would break the file's line structure.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);

  // Writes the text once, atomically, making the Windows directory when a
  // bare file name needs it. False when the system refuses, or when the file
  // exists but could not be read (rewriting it would throw its contents
  // away); nothing on disk has changed then.
  bool Save() const;

 private:
  std::string fileName_;
  std::string path_;
  bool exists_ = false;
  bool readable_ = false;
  ProfileText text_;
};

}  // namespace win
