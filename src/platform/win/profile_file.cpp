#include "platform/win/profile_file.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/linux/atomic_file.h"
#include "platform/win/profile.h"

namespace win {
namespace {

namespace fs = std::filesystem;

// Keys, sections and values that would break the line structure of the file.
bool CanBeWritten(std::string_view section, std::string_view key, std::string_view value) {
  auto hasLineBreak = [](std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
  };
  auto blank = [](std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
  };
  return !blank(section) && !blank(key) && !hasLineBreak(section) && !hasLineBreak(key) &&
         !hasLineBreak(value) && section.find(']') == std::string_view::npos &&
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

ProfileFile::ProfileFile(const std::string& fileName)
    : fileName_(fileName), path_(ProfilePath(fileName)) {
  host::FileContents file = host::ReadWholeFile(path_);
  exists_ = file.exists;
  readable_ = file.readable;
  if (readable_) text_ = ProfileText(std::move(file.text));
}

std::optional<std::string> ProfileFile::Value(std::string_view section,
                                              std::string_view key) const {
  if (!readable_) return std::nullopt;
  return text_.Value(section, key);
}

bool ProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  if (!CanBeWritten(section, key, value)) return false;
  text_.SetValue(section, key, value);
  return true;
}

bool ProfileFile::Save() const {
  if (exists_ && !readable_) return false;
  MadeDirectories directories;
  if (fileName_.find('/') == std::string::npos && !directories.Make(WindowsDirectory())) {
    directories.Undo();
    return false;
  }
  if (host::WriteFileAtomically(path_, text_.Text())) return true;
  directories.Undo();
  return false;
}

}  // namespace win
