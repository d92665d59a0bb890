#pragma once
// Whole-file reads and writes for small text files that must never be left
// half-written.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/rtl/backend_slot.h"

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

// The two calls that put a new file's bytes on disk, replaceable so that a
// test can make them fail as a read-only or full file system does.
class FileWriteCalls {
 public:
  virtual ~FileWriteCalls() = default;
  // open(2) with O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC.
  virtual int OpenNew(const char* path, mode_t mode) = 0;
  // write(2).
  virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
};

// The calls in use: the system's own unless a ScopedFileWriteCalls is active.
class ScopedFileWriteCalls : public platform::ScopedBackend<FileWriteCalls> {
 public:
  using ScopedBackend::ScopedBackend;
};

}  // namespace host
