#pragma once
// Whole-file reads and writes for small text files that must never be left
// half-written.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace win {

struct FileContents {
  bool exists = false;    // false: there is no such file
  bool readable = false;  // false: it exists but could not be read
  std::string text;
};

FileContents ReadWholeFile(const std::filesystem::path& path);

// Writes text to a new file beside path, flushes it to disk and renames it over
// path, so readers see the old file or the new one and never a mixture. An
// existing file keeps its permissions; a symbolic link keeps pointing at the
// file it names, which is the one replaced. False when any step fails; path is
// then unchanged.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace win
