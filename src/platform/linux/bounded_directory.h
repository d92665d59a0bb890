#pragma once
// Entering a directory without hanging on a mount that does not answer.
//
// chdir looks the path up, and on a hung mount that blocks for as long as the
// mount does. Here the lookup runs on a worker of the bounded mount calls and
// opens the directory; the working directory then moves by fchdir on that
// handle, which looks nothing up. A late lookup closes its own handle when it
// finally returns, so the working directory never moves behind the caller's
// back.
#include <functional>
#include <optional>
#include <string>

#include "platform/linux/bounded_mount_calls.h"
#include "platform/linux/probe_process.h"

namespace host {

// An open directory, closed with the object.
class DirectoryHandle {
 public:
  explicit DirectoryHandle(int fd = -1) : fd_(fd) {}
  ~DirectoryHandle();
  DirectoryHandle(DirectoryHandle&& other) noexcept;
  DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;

  // Whether the path was a directory the process may enter.
  bool valid() const { return fd_ >= 0; }
  // Makes it the working directory.
  bool Enter() const;

 private:
  int fd_;
};

// Opens a directory to enter: a handle, or -1 when the path is no such
// directory or may not be entered.
using DirectoryOpenFunction = std::function<int(const char* path)>;
int OpenDirectoryToEnter(const char* path);

// The directory at `path`, looked up through `calls`, keyed by `mountKey`
// (the mount the path lies on), opened by the probe process: nothing when the lookup missed the
// deadline or the mount is late, an invalid handle when it answered that there is no directory to
// enter.
std::optional<DirectoryHandle> OpenDirectoryBounded(
    const std::string& path, const std::string& mountKey,
    BoundedMountCalls& calls = ProcessMountCalls(),
    const DirectoryOpenFunction& open = ProbedDirectoryOpen);

}  // namespace host
