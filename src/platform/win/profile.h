#pragma once
// Profile (INI) files: the Windows profile WIN.INI and private profiles such as
// Kalimo.ini, both kept in the Windows directory ($XDG_CONFIG_HOME/kalimo).
//
// Sections and keys match without regard to case. A write replaces the value
// where it stands, appends a new key at the end of its section and a new
// section at the end of the file, and keeps every other line as it was; it
// goes through a temporary file and a rename, so it never leaves half a file.
#include <string>

namespace win {

// $XDG_CONFIG_HOME/kalimo, or ~/.config/kalimo; not created by reading.
std::string WindowsDirectory();

// A bare file name is taken relative to the Windows directory.
std::string ProfilePath(const std::string& fileName);

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName);
int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& fileName);
// False when the file cannot be written; the file then stays as it was.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& fileName);

// WIN.INI. Keys of section "intl" that the file lacks are derived from the
// user's locale before the caller's default applies.
std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& defaultValue);
int GetProfileInt(const std::string& section, const std::string& key, int defaultValue);

}  // namespace win
