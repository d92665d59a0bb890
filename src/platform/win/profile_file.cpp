#include "platform/win/profile_file.h"

#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "platform/linux/atomic_file.h"
#include "platform/win/profile.h"

namespace win {
namespace {

namespace fs = std::filesystem;

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Sections, keys and values that would change the file's structure: make a
// line of another kind, or a name that never reads back. Names count without
// the blanks around them, as the file holds them.
bool CanBeWritten(std::string_view section, std::string_view key, std::string_view value) {
  auto hasLineEnd = [](std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
  };
  section = Trim(section);
  key = Trim(key);
  return !section.empty() && !key.empty() && !hasLineEnd(section) && !hasLineEnd(key) &&
         !hasLineEnd(value) && section.find(']') == std::string_view::npos &&
         key.find('=') == std::string_view::npos && !key.starts_with(';') && !key.starts_with('[');
}

// Makes directory and the folders above it that are missing. The ones made
// are removed again by Undo(), so that a write that fails leaves the disk as
// it was.
class MadeDirectories {
 public:
  bool Make(const fs::path& directory) {
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path p = directory; !p.empty() && !fs::exists(p, error); p = p.parent_path()) {
      if (error || p == p.parent_path()) break;
      missing.push_back(p);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      if (!fs::create_directory(*it, error) || error) return false;
      made_.push_back(*it);
    }
    return fs::is_directory(directory, error);
  }
  void Undo() {
    std::error_code ignored;
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) fs::remove(*it, ignored);
    made_.clear();
  }

 private:
  std::vector<fs::path> made_;
};

}  // namespace

ProfileFile::ProfileFile(const std::string& fileName) {
  try {
    fileName_ = fileName;
    path_ = ProfilePath(fileName);
    host::FileContents file = host::ReadWholeFile(path_, kMaxProfileFileBytes);
    exists_ = file.exists;
    readable_ = file.readable;
    if (readable_) text_ = ProfileText(std::move(file.text));
  } catch (const std::bad_alloc&) {
    // Whatever is there is not to be written over.
    exists_ = true;
    readable_ = false;
  }
}

std::optional<std::string> ProfileFile::Value(std::string_view section,
                                              std::string_view key) const {
  if (!readable_) return std::nullopt;
  try {
    return text_.Value(section, key);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

bool ProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  if (!CanBeWritten(section, key, value)) return false;
  try {
    if (text_.SetValue(section, key, value)) changed_ = true;
    return true;
  } catch (const std::bad_alloc&) {
    // The text is as it was: a change is made whole or not at all.
    return false;
  }
}

bool ProfileFile::Save() {
  if (!changed_) return true;
  if (exists_ && !readable_) return false;
  MadeDirectories directories;
  try {
    if ((fileName_.find('/') == std::string::npos && !directories.Make(WindowsDirectory())) ||
        !host::WriteFileAtomically(path_, text_.Text())) {
      directories.Undo();
      return false;
    }
  } catch (const std::bad_alloc&) {
    directories.Undo();
    return false;
  }
  changed_ = false;
  exists_ = true;
  return true;
}

}  // namespace win
