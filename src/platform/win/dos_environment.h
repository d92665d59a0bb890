#pragma once
// GetDOSEnvironment: the process environment as a DOS environment block,
// NAME=value entries each ended by a zero byte, the block ended by an empty
// entry (so the last two bytes are zeros).
//
// PATH is written the DOS way: each entry as a drive-letter path
// (/usr/local/bin -> C:\usr\local\bin), joined with ";". An entry on a file
// system without a drive letter, or a relative one, keeps its Linux form.
// Texts that are not valid UTF-8 are made readable (win::OemToAnsi).
#include <optional>
#include <string>
#include <vector>

namespace win {

std::string GetDOSEnvironment();

// The PATH value in its DOS form.
std::string DosSearchPath(const std::string& linuxPath);

// Makes GetDOSEnvironment read `entries` ("NAME=value") instead of the
// process environment for the guard's lifetime (tests); the real environment
// is not touched.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(std::vector<std::string> entries);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::optional<std::vector<std::string>> previous_;
};

}  // namespace win
