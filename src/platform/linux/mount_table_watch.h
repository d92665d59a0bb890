#pragma once
// The source of the mount table the drive letters are made from, and the
// signal that it changed since it was last read.
#include <memory>
#include <optional>
#include <string>

namespace host {

class MountTableWatch {
 public:
  virtual ~MountTableWatch() = default;
  // The table's text (mountinfo format) when it may have changed since the
  // last call, always on the first call that can read it; nothing while it
  // stands or when it cannot be read.
  virtual std::optional<std::string> ReadIfChanged() = 0;
};

// A watch on this process's own mount table.
std::unique_ptr<MountTableWatch> WatchProcessMountTable();

}  // namespace host
