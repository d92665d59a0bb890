/*
 * Reads a file whole, or replaces one through a temporary file. The write resolves a symbolic
 * link, checks the target, then fills, syncs, closes and renames the temporary; after a failure
 * the remaining steps are skipped, except that the descriptor is still closed and the temporary
 * removed.
 */
#include "platform/win/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace win {
namespace {

bool WriteAll(int fd, std::string_view text) {
  // A write may take only part of the text, so the rest is offered again; a call interrupted by a
  // signal is repeated.
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Stays in the same directory because a rename cannot cross file systems. The process id and
// counter keep names apart: a.txt in process 42 first gives .a.txt.tmp-42-0.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path name = path;
  name.replace_filename("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                        "-" + std::to_string(counter++));
  return name;
}

void SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileContents ReadWholeFile(const std::filesystem::path& path) {
  FileContents contents;
  std::error_code error;
  // An error while asking counts as existing, so a file that cannot be examined is reported as
  // unreadable, not as absent.
  contents.exists = std::filesystem::exists(path, error) || error;
  if (!contents.exists) return contents;
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path, error)) return contents;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return contents;
  contents.readable = true;
  contents.text = std::move(buffer).str();
  return contents;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
  std::error_code error;
  std::filesystem::path target = path;
  // Renaming over the link itself would replace the link with a plain file.
  if (std::filesystem::is_symlink(path, error)) {
    target = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
  }

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  // A rename needs write permission on the directory only, so a read-only target has to be refused
  // here.
  if (exists && (!S_ISREG(existing.st_mode) || ::access(target.c_str(), W_OK) != 0)) return false;

  const std::filesystem::path temporary = TemporaryNameBeside(target);
  // 0666 lets the umask decide the mode of a new file, as for any other file
  // the user's programs create.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, text);
  if (ok && exists) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
  // Must come before the rename, or a crash could leave the new name on data that never reached
  // the disk.
  if (ok) ok = ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Makes the rename itself last through a crash; a failure here is ignored, as the new file is
  // already in place.
  SyncDirectory(target.parent_path().empty() ? "." : target.parent_path());
  return true;
}

}  // namespace win
