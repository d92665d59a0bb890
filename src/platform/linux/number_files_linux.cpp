/*
 * Reads unsigned decimal numbers from small text files, either opening the file for one read or
 * through a set of descriptors kept open by path. Both ways go through the same read from offset 0
 * and the same parser, so they accept the same text. A mutex held for the whole of a kept read
 * stops one thread from closing a descriptor that another is reading.
 */
#include "platform/linux/number_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>

#include "platform/rtl/ascii.h"

namespace host {
namespace {

// Devices come and go under new names; past this many files the kept ones
// are all closed and the set starts again.
constexpr std::size_t kMostKept = 64;

std::optional<uint64_t> ReadAtStart(int fd) {
  char text[32];
  // pread takes its own offset and leaves the descriptor's position alone, so a kept file needs no
  // seek before the next read.
  const ssize_t length = pread(fd, text, sizeof text, 0);
  if (length <= 0) return std::nullopt;
  return ParseNumberText(std::string_view(text, std::size_t(length)));
}

int OpenFile(const std::filesystem::path& file) { return open(file.c_str(), O_RDONLY | O_CLOEXEC); }

}  // namespace

std::optional<uint64_t> ParseNumberText(std::string_view text) {
  const char* start = text.data();
  const char* end = text.data() + text.size();
  while (start < end && ascii::IsSpace(*start)) ++start;
  uint64_t value = 0;
  const auto [stop, error] = std::from_chars(start, end, value);
  // "512\n" gives 512, since what follows the digits is ignored; "-1" and a number beyond 64 bits
  // give nothing.
  if (error != std::errc() || stop == start) return std::nullopt;
  return value;
}

std::optional<uint64_t> ReadNumberFile(const std::filesystem::path& file) {
  const int fd = OpenFile(file);
  if (fd < 0) return std::nullopt;
  const std::optional<uint64_t> value = ReadAtStart(fd);
  close(fd);
  return value;
}

KeptNumberFiles::~KeptNumberFiles() { CloseAll(); }

std::optional<uint64_t> KeptNumberFiles::Read(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  if (auto kept = open_.find(file.native()); kept != open_.end()) {
    if (const std::optional<uint64_t> value = ReadAtStart(kept->second)) return value;
    close(kept->second);
    // The stale entry has to go before the file is opened again: emplace does not replace an
    // existing key, so the new descriptor would be lost.
    open_.erase(kept);
  }
  const int fd = OpenFile(file);
  if (fd < 0) return std::nullopt;
  const std::optional<uint64_t> value = ReadAtStart(fd);
  if (!value) {
    close(fd);
    return std::nullopt;
  }
  // Done before the new descriptor is added, which would otherwise be closed with the rest.
  if (open_.size() >= kMostKept) CloseAll();
  open_.emplace(file.native(), fd);
  return value;
}

void KeptNumberFiles::CloseAll() {
  for (const auto& [path, fd] : open_) close(fd);
  open_.clear();
}

KeptNumberFiles& SysfsNumbers() {
  static KeptNumberFiles files;
  return files;
}

}  // namespace host
