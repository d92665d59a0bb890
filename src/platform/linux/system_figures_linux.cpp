#include "platform/linux/system_figures_linux.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/linux/kernel_files.h"
#include "platform/linux/number_files.h"
#include "platform/rtl/ascii.h"

namespace host {
namespace {

// An unreadable /proc file reads as empty: no figure comes from it.
std::string ReadSmallFile(const char* path) { return ReadKernelFile(path).value_or(std::string()); }

// The next number of text, read as a C++ stream reads one into an unsigned
// integer: blanks skipped, then an optional sign ("-" gives the number's
// two's complement, as strtoull does) and decimal digits, up to the first
// character that is not one. Nothing when there is no digit or the number
// is too large; text then goes on after what was read.
std::optional<uint64_t> NextNumber(std::string_view& text) {
  std::size_t at = 0;
  while (at < text.size() && ascii::IsSpace(text[at])) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const char* const start = text.data() + at;
  uint64_t value = 0;
  const auto [stop, error] = std::from_chars(start, text.data() + text.size(), value);
  if (error != std::errc() || stop == start) return std::nullopt;
  text.remove_prefix(std::size_t(stop - text.data()));
  return negative ? 0 - value : value;
}

std::optional<int> Lower(std::optional<int> a, std::optional<int> b) {
  if (a && b) return std::min(*a, *b);
  return a ? a : b;
}

// This process's descriptors against its own soft limit.
std::optional<int> FreeProcessDescriptorPercent() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return std::nullopt;
  DIR* listing = ::opendir("/proc/self/fd");
  if (!listing) return std::nullopt;
  uint64_t open = 0;
  while (const dirent* entry = ::readdir(listing))
    if (entry->d_name[0] != '.') ++open;
  ::closedir(listing);
  // The listing itself holds one descriptor while it runs.
  return FreePercent(open > 0 ? open - 1 : 0, limit.rlim_cur);
}

}  // namespace

std::optional<uint64_t> ParseMemAvailable(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  for (std::size_t at = 0; at < meminfo.size();) {
    const auto lineEnd = std::min(meminfo.find('\n', at), meminfo.size());
    const std::string_view line = meminfo.substr(at, lineEnd - at);
    if (line.starts_with(kKey)) {
      const auto kilobytes = ParseNumberText(line.substr(kKey.size()));
      if (!kilobytes) return std::nullopt;
      return *kilobytes * 1024;
    }
    at = lineEnd + 1;
  }
  return std::nullopt;
}

std::optional<int> FreePercent(uint64_t used, uint64_t limit) {
  if (limit == 0) return std::nullopt;
  const uint64_t free = limit - std::min(used, limit);
  // 128-bit: a limit near 2^63 (an unlimited file table) times 100 overflows.
  return static_cast<int>(static_cast<unsigned __int128>(free) * 100 / limit);
}

std::optional<std::pair<uint64_t, uint64_t>> ParseFileNr(std::string_view fileNr) {
  const auto allocated = NextNumber(fileNr);
  const auto unused = allocated ? NextNumber(fileNr) : std::nullopt;
  const auto maximum = unused ? NextNumber(fileNr) : std::nullopt;
  if (!maximum) return std::nullopt;
  return std::pair{*allocated - std::min(*unused, *allocated), *maximum};
}

std::optional<uint64_t> ParseLoadAvgTasks(std::string_view loadavg) {
  const auto slash = loadavg.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  return ParseNumberText(loadavg.substr(slash + 1));
}

KernelVersion ParseKernelRelease(std::string_view release) {
  KernelVersion version;
  const char* end = release.data() + release.size();
  auto [afterMajor, majorError] = std::from_chars(release.data(), end, version.major);
  if (majorError != std::errc()) return {};
  if (afterMajor != end && *afterMajor == '.') {
    if (std::from_chars(afterMajor + 1, end, version.minor).ec != std::errc()) version.minor = 0;
  }
  return version;
}

std::string FullNameFromGecos(std::string_view gecos) {
  gecos = gecos.substr(0, gecos.find(','));
  const auto first = gecos.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(gecos.substr(first, gecos.find_last_not_of(' ') - first + 1));
}

uint64_t LinuxSystemFigures::AvailableMemoryBytes() {
  if (const auto available = ParseMemAvailable(ReadSmallFile("/proc/meminfo"))) return *available;
  // Kernels before 3.14 have no MemAvailable: free memory is the nearest figure.
  struct sysinfo info {};
  if (::sysinfo(&info) == 0) return static_cast<uint64_t>(info.freeram) * info.mem_unit;
  return 0;
}

std::optional<int> LinuxSystemFigures::FreeHandlePercent() {
  std::optional<int> system;
  if (const auto fileNr = ParseFileNr(ReadSmallFile("/proc/sys/fs/file-nr")))
    system = FreePercent(fileNr->first, fileNr->second);
  return Lower(system, FreeProcessDescriptorPercent());
}

std::optional<int> LinuxSystemFigures::FreeTaskPercent() {
  const auto tasks = ParseLoadAvgTasks(ReadSmallFile("/proc/loadavg"));
  const auto threadsMax = ReadNumberFile("/proc/sys/kernel/threads-max");
  const auto pidMax = ReadNumberFile("/proc/sys/kernel/pid_max");
  if (!tasks || (!threadsMax && !pidMax)) return std::nullopt;
  const uint64_t limit =
      threadsMax && pidMax ? std::min(*threadsMax, *pidMax) : threadsMax.value_or(*pidMax);
  return FreePercent(*tasks, limit);
}

std::string LinuxSystemFigures::Machine() {
  utsname name{};
  if (::uname(&name) != 0) return {};
  return name.machine;
}

bool LinuxSystemFigures::HasFloatingPointUnit() {
  // Every x86-64 processor has one. Elsewhere, code built for hardware
  // floating point runs only where there is a unit to run it.
#if defined(__SOFTFP__) || defined(__riscv_float_abi_soft) || defined(__mips_soft_float)
  return false;
#else
  return true;
#endif
}

KernelVersion LinuxSystemFigures::Kernel() {
  utsname name{};
  if (::uname(&name) != 0) return {};
  return ParseKernelRelease(name.release);
}

std::string LinuxSystemFigures::UserName() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    std::string fullName = FullNameFromGecos(found->pw_gecos ? found->pw_gecos : "");
    return fullName.empty() ? std::string(found->pw_name) : fullName;
  }
  for (const char* variable : {"LOGNAME", "USER"})
    if (const char* login = std::getenv(variable); login && *login) return login;
  return {};
}

LinuxSystemFigures& LinuxSystem() {
  static LinuxSystemFigures system;
  return system;
}

}  // namespace host
