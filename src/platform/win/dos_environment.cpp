/*
 * Flattens the process environment into one string of zero-terminated entries. GetDOSEnvironment
 * passes the value of PATH, matched in capitals only, through DosSearchPath, which looks up each
 * absolute entry in the current drive table; names and values then go through OemToAnsi together.
 */
#include "platform/win/dos_environment.h"

#include <string_view>

#include "platform/dos/drive_letters.h"
#include "platform/linux/process_environment.h"
#include "platform/win/oem_ansi.h"

namespace win {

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
  for (const std::string& entry : host::CurrentProcessEnvironment().Entries()) {
    const std::size_t equals = entry.find('=');
    // Skips entries with no name or no equals sign, which have no NAME=value form.
    if (equals == 0 || equals == std::string::npos) continue;
    std::string value = entry.substr(equals + 1);
    if (entry.compare(0, equals, "PATH") == 0) value = DosSearchPath(value);
    block += OemToAnsi(entry.substr(0, equals + 1) + value);
    block += '\0';
  }
  // Follows the last entry's own zero, so a lone A=1 takes five bytes.
  block += '\0';
  if (block.size() == 1) block += '\0';  // an empty environment is still two zeros
  return block;
}

}  // namespace win
