#include "platform/win/dos_environment.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "platform/dos/drive_letters.h"
#include "platform/win/oem_ansi.h"

extern char** environ;

namespace win {
namespace {

std::mutex sourceMutex;
std::optional<std::vector<std::string>> substitute;  // guarded by sourceMutex

std::vector<std::string> EnvironmentEntries() {
  {
    std::lock_guard lock(sourceMutex);
    if (substitute) return *substitute;
  }
  std::vector<std::string> entries;
  for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
  return entries;
}

}  // namespace

std::string DosSearchPath(const std::string& linuxPath) {
  const dos::DriveTable table = dos::CurrentDriveTable();
  std::string result;
  std::size_t start = 0;
  while (true) {
    const std::size_t colon = linuxPath.find(':', start);
    const std::string_view piece = std::string_view(linuxPath).substr(
        start, colon == std::string::npos ? std::string::npos : colon - start);
    // An empty entry means the working directory.
    std::string entry = piece.empty() ? std::string(".") : std::string(piece);
    if (entry.starts_with('/')) {
      if (const auto located = dos::LocatePath(table, entry, /*strict=*/true))
        entry = dos::DosPathText(*located);
    }
    if (!result.empty()) result += ';';
    result += entry;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return result;
}

std::string GetDOSEnvironment() {
  std::string block;
  for (const std::string& entry : EnvironmentEntries()) {
    const std::size_t equals = entry.find('=');
    if (equals == 0 || equals == std::string::npos) continue;
    std::string value = entry.substr(equals + 1);
    if (entry.compare(0, equals, "PATH") == 0) value = DosSearchPath(value);
    block += OemToAnsi(entry.substr(0, equals + 1) + value);
    block += '\0';
  }
  block += '\0';
  if (block.size() == 1) block += '\0';  // an empty environment is still two zeros
  return block;
}

ScopedEnvironment::ScopedEnvironment(std::vector<std::string> entries) {
  std::lock_guard lock(sourceMutex);
  previous_ = std::exchange(substitute, std::move(entries));
}

ScopedEnvironment::~ScopedEnvironment() {
  std::lock_guard lock(sourceMutex);
  substitute = std::move(previous_);
}

}  // namespace win
