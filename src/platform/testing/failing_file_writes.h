#pragma once
// File writes that fail as a read-only or full file system makes them fail,
// for tests that run as root (which writes anywhere) too:
//   FailingFileWrites full;
//   full.writeError = ENOSPC;
//   host::ScopedFileWriteCalls use(full);
// Calls that are not told to fail do what the system does; every call is
// counted.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/atomic_file.h"
#include "platform/linux/file_write_calls.h"

class FailingFileWrites : public host::FileWriteCalls {
 public:
  int openError = 0;   // e.g. EROFS, EACCES
  int writeError = 0;  // e.g. ENOSPC, after the first byte has gone
  int opens = 0;

  int OpenNew(const char* path, mode_t mode) override {
    ++opens;
    if (openError) {
      errno = openError;
      return -1;
    }
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  }

  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (writeError && wroteOne_) {
      errno = writeError;
      return -1;
    }
    wroteOne_ = true;
    return ::write(fd, data, writeError ? 1 : size);
  }

 private:
  bool wroteOne_ = false;
};
