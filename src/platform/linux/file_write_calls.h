#pragma once
// The two calls that put a new file's bytes on disk for WriteFileAtomically
// (atomic_file.h), replaceable so that a test can make them fail as a
// read-only or full file system does.
#include <sys/types.h>

#include <cstddef>

#include "platform/rtl/backend_slot.h"

namespace host {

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
