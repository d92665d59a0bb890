/*
 * Runs the file system as a child Python process and talks to it over two pipes, one carrying
 * command lines to it and one bringing event lines back. Mount() starts the child and waits for
 * its first event; after that Tell() and NextEvent() drive it. The destructor undoes this in an
 * order that lets hung requests finish before the process is ended.
 */
#include "support/sleepy_mount.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_support {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

std::optional<std::string> SleepyMount::Mount(const fs::path& mountPoint) {
  if (geteuid() != 0) return "mounting a FUSE file system here needs root";
  if (access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse";
  if (access(kPython, X_OK) != 0) return std::string("no ") + kPython;
  mountPoint_ = mountPoint;
  int commands[2], events[2];
  // Close-on-exec keeps the original ends out of the child, which gets just the copies made below
  // as descriptors 0 and 3. If it also held the write end of its own command pipe, closing ours
  // would never give it an end of input.
  if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(events, O_CLOEXEC) != 0) return "no pipes";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, commands[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, events[1], 3);
  const std::string script = std::string(KALIMO_TEST_FIXTURES) + "/sleepy_fs.py";
  const std::string point = mountPoint.string();
  char* arguments[] = {const_cast<char*>(kPython), const_cast<char*>(script.c_str()),
                       const_cast<char*>(point.c_str()), const_cast<char*>("3"), nullptr};
  const int failed = posix_spawn(&server_, kPython, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the child's ends closed here, a child that exits early shows up as end of file in
  // NextEvent() instead of using up the whole wait.
  close(commands[0]);
  close(events[1]);
  commands_ = commands[1];
  events_ = events[0];
  if (failed) {
    // Zero tells the destructor that there is no process to signal or reap.
    server_ = 0;
    return "cannot start the file system";
  }
  if (NextEvent() != "mounted") return "the file system did not mount (is python3-fusepy there?)";
  mounted_ = true;
  return std::nullopt;
}

void SleepyMount::Tell(const std::string& command) {
  const std::string line = command + "\n";
  [[maybe_unused]] const ssize_t written = write(commands_, line.data(), line.size());
}

std::string SleepyMount::NextEvent(std::chrono::milliseconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (true) {
    // One read may bring several lines: after "a\nb\n" this call returns "a", and "b" stays in
    // pending_ for the next. A line already buffered is returned without looking at the deadline.
    if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    pollfd wait{events_, POLLIN, 0};
    if (left.count() <= 0 || poll(&wait, 1, int(left.count())) <= 0) return "";
    char buffer[256];
    const ssize_t got = read(events_, buffer, sizeof buffer);
    // End of file and read errors give the same empty string as a timeout.
    if (got <= 0) return "";
    pending_.append(buffer, std::size_t(got));
  }
}

void SleepyMount::Detach() {
  // MNT_DETACH takes the mount out of the tree at once, even with requests outstanding. The flag
  // makes a second call, such as the destructor's after a test's own, do nothing.
  if (mounted_) umount2(mountPoint_.c_str(), MNT_DETACH);
  mounted_ = false;
}

host::MountEntry SleepyMount::Entry() const {
  std::ifstream file("/proc/self/mountinfo");
  std::stringstream text;
  text << file.rdbuf();
  host::MountEntry found;
  for (const host::MountEntry& entry : host::ParseMountInfo(text.str()))
    if (entry.mountPoint == mountPoint_.string()) found = entry;
  return found;
}

std::optional<int> ExitStatusWithin(pid_t child, std::chrono::milliseconds patience) {
  const int ended = int(syscall(SYS_pidfd_open, child, 0));
  if (ended < 0) return std::nullopt;
  pollfd wait{ended, POLLIN, 0};
  const bool done = poll(&wait, 1, int(patience.count())) == 1;
  close(ended);
  int status = 0;
  // The child is reaped only once it has ended, so waitpid does not block; after a timeout it is
  // still the caller's to reap.
  if (!done || waitpid(child, &status, 0) != child) return std::nullopt;
  return status;
}

SleepyMount::~SleepyMount() {
  if (commands_ >= 0) {
    Tell("quick");
    close(commands_);  // the file system releases every request at the end of its commands
  }
  Detach();
  if (server_ > 0) {
    kill(server_, SIGTERM);
    // No status, whether from a timeout or a pidfd that could not be opened, leads to SIGKILL and
    // a blocking wait, so no zombie remains.
    if (!ExitStatusWithin(server_, std::chrono::seconds(5))) {
      kill(server_, SIGKILL);
      waitpid(server_, nullptr, 0);
    }
  }
  // Closed last, so the process can still write events while it shuts down.
  if (events_ >= 0) close(events_);
}

}  // namespace testing_support
