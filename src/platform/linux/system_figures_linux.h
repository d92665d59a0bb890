#pragma once
// The machine figures read from the running Linux system.
//
// Handles: the kernel's table of open files (/proc/sys/fs/file-nr) and this
// process's own descriptor limit, whichever is nearer to running out; the
// system-wide table is often unlimited in practice, while the process limit is
// the one a desktop program meets first.
// Tasks: the scheduling entities in use (/proc/loadavg) against the lower of
// the kernel's thread and process-id limits.
// Memory: MemAvailable of /proc/meminfo.
// Kernel release and machine: uname.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/linux/system_figures.h"

namespace host {

class LinuxSystemFigures : public SystemFigures {
 public:
  uint64_t AvailableMemoryBytes() override;
  std::optional<int> FreeHandlePercent() override;
  std::optional<int> FreeTaskPercent() override;
  std::string Machine() override;
  bool HasFloatingPointUnit() override;
  KernelVersion Kernel() override;
  std::string UserName() override;
};

// The one Linux backend of the process.
LinuxSystemFigures& LinuxSystem();

// The parsing behind the figures, on the text of the files they come from.
std::optional<uint64_t> ParseMemAvailable(std::string_view meminfo);
// Free percentage of `limit` when `used` are taken, rounded down.
std::optional<int> FreePercent(uint64_t used, uint64_t limit);
// "allocated unused maximum" of file-nr: the handles in use and the maximum.
std::optional<std::pair<uint64_t, uint64_t>> ParseFileNr(std::string_view fileNr);
// The total of "running/total" in /proc/loadavg.
std::optional<uint64_t> ParseLoadAvgTasks(std::string_view loadavg);
// Major and minor number at the start of a kernel release string.
KernelVersion ParseKernelRelease(std::string_view release);
// The full name in a password entry's comment field: up to the first comma.
std::string FullNameFromGecos(std::string_view gecos);

}  // namespace host
