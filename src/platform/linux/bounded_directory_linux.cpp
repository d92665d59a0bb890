#include "platform/linux/bounded_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace host {

DirectoryHandle::~DirectoryHandle() {
  if (fd_ >= 0) close(fd_);
}

DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool DirectoryHandle::Enter() const { return fd_ >= 0 && fchdir(fd_) == 0; }

int OpenDirectoryToEnter(const char* path) {
  // O_PATH needs no read permission, as chdir needs none; the search
  // permission chdir does need is checked here, on the worker, so that
  // fchdir later finds it in the file system's cache.
  const int fd = open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (access(path, X_OK) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

std::optional<DirectoryHandle> OpenDirectoryBounded(const std::string& path,
                                                    const std::string& mountKey,
                                                    BoundedMountCalls& calls,
                                                    const DirectoryOpenFunction& open) {
  // A handle opened after the deadline closes with the worker's answer.
  return calls.Answer<DirectoryHandle>(
      mountKey, [open, path] { return DirectoryHandle(open(path.c_str())); });
}

}  // namespace host
