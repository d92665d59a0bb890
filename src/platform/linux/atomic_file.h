#pragma once
// Whole-file reads and writes for small text files that must never be left
// half-written.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// What tells one state of a file from another without reading it: which file
// it is (device and inode), its size and the times of its last change of
// contents (mtime) and of anything (ctime), in nanoseconds.
struct FileVersion {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  bool operator==(const FileVersion&) const = default;
};

// The version of what stands at path (symbolic links followed); nothing when
// there is nothing there or it cannot be looked at.
std::optional<FileVersion> CurrentFileVersion(const std::filesystem::path& path);

struct FileContents {
  bool exists = false;    // false: there is no such file
  bool readable = false;  // false: it exists but could not be read
  std::string text;
  // For a file read: its version when it was opened, and whether that
  // version says for sure when the file changes again. File times are coarse
  // (a clock tick, on some file systems a second or two), so a file changed
  // just before it was read may change again without its version showing
  // it; one last changed well before the read cannot.
  FileVersion version;
  bool versionSettled = false;
};

// Reads a regular file of at most maxBytes into a string of its size (one
// allocation, nothing larger). Anything else that stands at path (a
// directory, a FIFO, a device, a socket, a larger file) is unreadable at
// once: nothing waits for a writer, reads an endless device or takes memory
// in proportion to a file that is too large. Running out of memory makes the
// file unreadable too.
FileContents ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Writes text to a new file beside path, flushes it to disk, renames it over
// path and flushes the directory, so that readers and a crash at any moment
// see the old file or the new one and never a mixture. An existing file keeps
// its owner (where the writer may give it away, as root may) and its
// permissions. A symbolic link keeps pointing where it did and the file it
// leads to is the one written, also when that file does not exist yet but
// its folder does; a link into a missing folder is not written. False when
// any step fails; path is then unchanged.
//
// Temporary files that an earlier write left behind when its process was
// killed are removed first.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace host
