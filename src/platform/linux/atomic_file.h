#pragma once
// Whole-file reads and writes for small text files that must never be left
// half-written.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// The largest file ReadWholeFile takes in; a larger one is unreadable.
inline constexpr std::uintmax_t kMaxReadableFileBytes = std::uintmax_t{256} << 20;

struct FileContents {
  bool exists = false;    // false: there is no such file
  bool readable = false;  // false: it exists but could not be read
  std::string text;
};

// Reads a regular file of at most kMaxReadableFileBytes. Anything else that
// stands at path (a directory, a FIFO, a device, a socket) is unreadable at
// once: nothing waits for a writer or reads an endless device.
FileContents ReadWholeFile(const std::filesystem::path& path);

// Writes text to a new file beside path, flushes it to disk, renames it over
// path and flushes the directory, so that readers and a crash at any moment
// see the old file or the new one and never a mixture. An existing file keeps
// its permissions; a symbolic link keeps pointing at the file it names, which
// is the one replaced. False when any step fails; path is then unchanged.
//
// Temporary files that an earlier write left behind when its process was
// killed are removed first.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace host
