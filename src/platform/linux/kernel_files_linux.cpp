/*
 * Collects a file in chunks of 8192 bytes until read reports the end, repeating interrupted reads;
 * any other error discards the text gathered so far, so a partial text is not returned.
 */
#include "platform/linux/kernel_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace host {

std::optional<std::string> ReadKernelFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Engaged from the start, so an empty file gives "" rather than nothing.
  std::optional<std::string> text(std::in_place);
  char chunk[8192];
  while (true) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
      text->append(chunk, std::size_t(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      text.reset();
      break;
    }
  }
  ::close(fd);
  return text;
}

std::string FirstLineOfKernelFile(const std::filesystem::path& file) {
  std::string text = ReadKernelFile(file).value_or(std::string());
  if (const auto lineEnd = text.find('\n'); lineEnd != std::string::npos) text.resize(lineEnd);
  return text;
}

}  // namespace host
