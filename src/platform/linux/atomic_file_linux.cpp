#include "platform/linux/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <new>
#include <optional>
#include <set>

#include "platform/linux/file_write_calls.h"

namespace host {
namespace {

namespace fs = std::filesystem;

class SystemWriteCalls : public FileWriteCalls {
 public:
  int OpenNew(const char* path, mode_t mode) override {
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    return ::write(fd, data, size);
  }
};

FileWriteCalls& WriteCalls() {
  return platform::BackendOr<FileWriteCalls>([]() -> FileWriteCalls& {
    static SystemWriteCalls calls;
    return calls;
  });
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and tells whether the close went well (on some file systems
  // a full disk shows only here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view text) {
  FileWriteCalls& calls = WriteCalls();
  while (!text.empty()) {
    const ssize_t written = calls.Write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Reads the file of `expected` bytes into text, which takes one byte more,
// so that the read that finds the end needs no larger buffer. A file that
// grew since it was measured takes one buffer for the most it may hold, and
// is too large when it holds more.
bool ReadAll(int fd, std::uintmax_t expected, std::uintmax_t limit, std::string& text) {
  text.resize(static_cast<std::size_t>(std::min(expected, limit) + 1));
  std::size_t filled = 0;
  for (;;) {
    if (filled == text.size()) {
      if (filled > limit) return false;
      std::string larger(static_cast<std::size_t>(limit + 1), '\0');
      std::copy_n(text.data(), filled, larger.data());
      text.swap(larger);
    }
    const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  return filled <= limit;
}

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileVersion VersionOf(const struct stat& info) {
  FileVersion version;
  version.device = static_cast<std::uint64_t>(info.st_dev);
  version.inode = static_cast<std::uint64_t>(info.st_ino);
  version.size = static_cast<std::uint64_t>(info.st_size);
  version.modified = Nanoseconds(info.st_mtim);
  version.changed = Nanoseconds(info.st_ctim);
  return version;
}

// File times come from a clock that advances in ticks, and some file systems
// keep them to the second or to two seconds: a change made this long after
// another always gives the file other times.
constexpr std::int64_t kFileTimeGrain = 2'000'000'000;

// The temporary files of this process's writes in progress. A temporary file
// that carries this process's id but is not among them was left by an
// earlier process that had the same id.
std::mutex inFlightMutex;
std::set<std::string> inFlight;

class InFlight {
 public:
  explicit InFlight(std::string name) : name_(std::move(name)) {
    const std::lock_guard lock(inFlightMutex);
    inFlight.insert(name_);
  }
  ~InFlight() {
    const std::lock_guard lock(inFlightMutex);
    inFlight.erase(name_);
  }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;

 private:
  std::string name_;
};

// ".<name>.tmp-<process id>-<number>" beside the file named <name>.
std::string TemporaryPrefix(const fs::path& path) {
  return "." + path.filename().string() + ".tmp-";
}

fs::path TemporaryNameBeside(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  fs::path name = path;
  name.replace_filename(TemporaryPrefix(path) + std::to_string(::getpid()) + "-" +
                        std::to_string(counter++));
  return name;
}

// The process id in a temporary file's name, or 0 when the name is not one
// of ours.
pid_t WriterOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (error != std::errc() || pid <= 0 || end == name.data() + name.size() || *end != '-') return 0;
  std::string_view number(end + 1, name.data() + name.size() - (end + 1));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  return pid;
}

bool WriterIsGone(pid_t pid, const std::string& name) {
  if (pid == ::getpid()) {
    const std::lock_guard lock(inFlightMutex);
    return !inFlight.contains(name);
  }
  // EPERM: the process exists but belongs to someone else.
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveLeftoverTemporaries(const fs::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  const fs::path directory = target.parent_path().empty() ? "." : target.parent_path();
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().string();
    const pid_t pid = WriterOf(it->path().filename().string(), prefix);
    if (pid == 0 || !WriterIsGone(pid, name)) continue;
    std::error_code ignored;
    if (fs::is_regular_file(fs::symlink_status(it->path(), ignored)))
      fs::remove(it->path(), ignored);
  }
}

void SyncDirectory(const fs::path& directory) {
  const FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// The file that a write to path replaces: path itself, or the file its
// symbolic links lead to, which need not exist yet. Nothing when a link
// cannot be read or the links go round in a circle.
std::optional<fs::path> WriteTarget(const fs::path& path) {
  // As many links in a row as Linux follows itself.
  constexpr int kMaxLinks = 40;
  fs::path target = path;
  for (int links = 0;; ++links) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
    if (links == kMaxLinks) return std::nullopt;
    const fs::path next = fs::read_symlink(target, error);
    if (error) return std::nullopt;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
}

}  // namespace

std::optional<FileVersion> CurrentFileVersion(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return VersionOf(info);
}

FileContents ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
  FileContents contents;
  // The type is looked at before the file is opened: opening a FIFO waits
  // for a writer, and opening some devices does something.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    contents.exists = errno != ENOENT && errno != ENOTDIR;
    return contents;
  }
  contents.exists = true;
  if (!S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return contents;
  timespec readStart{};
  ::clock_gettime(CLOCK_REALTIME, &readStart);
  // What is opened may have been put there since: O_NONBLOCK keeps a FIFO
  // from blocking, and the type is checked again on what was opened.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return contents;
  try {
    if (!ReadAll(fd.get(), static_cast<std::uintmax_t>(info.st_size), maxBytes, contents.text)) {
      std::string().swap(contents.text);
      return contents;
    }
  } catch (const std::bad_alloc&) {
    std::string().swap(contents.text);
    return contents;
  }
  contents.readable = true;
  contents.version = VersionOf(info);
  contents.versionSettled = std::max(contents.version.modified, contents.version.changed) <=
                            Nanoseconds(readStart) - kFileTimeGrain;
  return contents;
}

bool WriteFileAtomically(const fs::path& path, std::string_view text) {
  const std::optional<fs::path> target = WriteTarget(path);
  if (!target) return false;

  struct stat existing {};
  const bool exists = ::stat(target->c_str(), &existing) == 0;
  if (exists && (!S_ISREG(existing.st_mode) || ::access(target->c_str(), W_OK) != 0)) return false;

  RemoveLeftoverTemporaries(*target);
  const fs::path temporary = TemporaryNameBeside(*target);
  const InFlight writing(temporary.string());
  // 0666 lets the umask decide the mode of a new file, as for any other file
  // the user's programs create.
  FileDescriptor fd(WriteCalls().OpenNew(temporary.c_str(), 0666));
  if (fd.get() < 0) return false;
  bool ok = WriteAll(fd.get(), text);
  if (ok && exists) {
    // The owner before the mode: a change of owner clears the set-id bits.
    // Only root may give a file away; anyone else's file stays theirs, as
    // it was unless root made it, and a file system without owners keeps
    // its own: a refusal here is no reason to refuse the write.
    [[maybe_unused]] const int owned = ::fchown(fd.get(), existing.st_uid, existing.st_gid);
    ok = ::fchmod(fd.get(), existing.st_mode & 07777) == 0;
  }
  if (ok) ok = ::fsync(fd.get()) == 0;
  ok = fd.Close() && ok;
  if (ok) ok = ::rename(temporary.c_str(), target->c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(target->parent_path().empty() ? "." : target->parent_path());
  return true;
}

}  // namespace host
