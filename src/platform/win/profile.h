#pragma once
// Profile (INI) files: the Windows profile WIN.INI and private profiles such as
// Kalimo.ini, both kept in the Windows directory ($XDG_CONFIG_HOME/kalimo).
//
// The files are read as the old system read them (profile_text.h): a line
// ends at LF, CR or CR LF; sections and keys match without regard to case and
// without the blanks around them; a value is read without the blanks and one
// pair of quotes around it. A write replaces the value where it stands,
// appends a new key at the end of its section and a new section at the end
// of the file, and keeps every other line as it was; it goes through a
// temporary file and a rename, so it never leaves half a file, and a write of
// the value a key already reads as writes nothing. A file that is not a
// regular file, or is larger than kMaxProfileFileBytes (profile_file.h), or
// cannot be read for want of memory, reads as empty and is never written.
#include <string>

namespace win {

// $XDG_CONFIG_HOME/kalimo, or ~/.config/kalimo; not created by reading.
std::string WindowsDirectory();

// A bare file name is taken relative to the Windows directory.
std::string ProfilePath(const std::string& fileName);

// The stored value, or defaultValue without its trailing blanks. A section
// or key that could not be written (see WritePrivateProfileString) is in no
// file, and reads as the default.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName);
int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& fileName);
// False when the file cannot be written, and when the section, key or value
// would change the file's structure (ProfileFile::SetValue); the file then
// stays as it was.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& fileName);

// WIN.INI, read once and kept for as long as the file is known to be the
// same (the same file, size and times, last changed well before it was read:
// a file just written is read again at the next call). Keys of section
// "intl" that the file lacks are derived from the user's locale before the
// caller's default applies.
std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& defaultValue);
int GetProfileInt(const std::string& section, const std::string& key, int defaultValue);

}  // namespace win
