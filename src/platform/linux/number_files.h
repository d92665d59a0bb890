#pragma once
// Numbers in sysfs attribute files ("size", "start", "queue/logical_block_size")
// and in the kernel's settings under /proc/sys ("kernel/pid_max").
//
// Opening a sysfs file costs several microseconds; reading an open one from
// offset 0 makes the kernel produce the value afresh and costs a fraction of
// that. KeptNumberFiles keeps the files it read open for the next time. An
// open attribute does not hold its device: once the device goes, reading
// fails, and the file is opened again (it may be a new device of that name).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace host {

using NumberFileReader = std::function<std::optional<uint64_t>(const std::filesystem::path&)>;

// The decimal number at the start of text, after any white space; nothing
// when there is none.
std::optional<uint64_t> ParseNumberText(std::string_view text);

// Opens, reads and closes; nothing when the file cannot be read or holds no
// number.
std::optional<uint64_t> ReadNumberFile(const std::filesystem::path& file);

class KeptNumberFiles {
 public:
  KeptNumberFiles() = default;
  ~KeptNumberFiles();
  KeptNumberFiles(const KeptNumberFiles&) = delete;
  KeptNumberFiles& operator=(const KeptNumberFiles&) = delete;

  std::optional<uint64_t> Read(const std::filesystem::path& file);

 private:
  void CloseAll();

  std::mutex mutex_;
  std::unordered_map<std::string, int> open_;  // path -> descriptor
};

// The process's kept files, for the real /sys.
KeptNumberFiles& SysfsNumbers();

}  // namespace host
