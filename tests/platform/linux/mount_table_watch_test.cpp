// The kernel's mount-table signal, seen through the watch. The mount that
// makes the change happens in a child process inside a mount namespace of its
// own (with a user namespace, so nothing it mounts can reach the machine's
// mounts); the namespace, and the mount, end with the child.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/drive_table_cache.h"
#include "platform/linux/mount_info.h"
#include "platform/linux/mount_table_watch_linux.h"
#include "support/env_guards.h"

namespace {

constexpr int kNoNamespace = 77;

bool WriteProcFile(const char* file, const std::string& text) {
  const int fd = open(file, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
  close(fd);
  return ok;
}

// In the child: a user and mount namespace of its own, as root inside it,
// with every mount private to it.
bool EnterPrivateMountNamespace() {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  if (!WriteProcFile("/proc/self/setgroups", "deny") ||
      !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
    return false;
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// The child's checks; its exit code names the first that failed.
int WatchAMountInTheChild(const std::string& target) {
  if (!EnterPrivateMountNamespace()) return kNoNamespace;
  host::MountTableWatchLinux watch;
  dos::DriveTableCache cache(dos::ProcessDriveTableSources());
  const std::optional<std::string> first = watch.ReadIfChanged();
  if (!first || first->find(target) != std::string::npos) return 1;
  if (watch.ReadIfChanged()) return 2;  // nothing changed yet
  const auto before = cache.Current();

  if (mount("kalimo-test", target.c_str(), "tmpfs", 0, "size=64k") != 0) return kNoNamespace;
  const std::optional<std::string> after = watch.ReadIfChanged();
  if (!after || after->find(target) == std::string::npos) return 3;
  if (watch.ReadIfChanged()) return 4;  // the signal was taken

  const auto table = cache.Current();
  if (table == before) return 5;
  bool lettered = false;
  for (const dos::Drive& drive : table->drives)
    lettered = lettered || (drive.mountPoint == target && drive.spaceAnswersAtOnce);
  if (!lettered) return 6;
  if (cache.Current() != table) return 7;

  if (umount(target.c_str()) != 0) return 8;
  if (!watch.ReadIfChanged()) return 9;
  return 0;
}

}  // namespace

TEST(MountTableWatchLinux, ReadsOnceThenWaitsForTheKernelsSignal) {
  host::MountTableWatchLinux watch;
  const std::optional<std::string> text = watch.ReadIfChanged();
  ASSERT_TRUE(text);
  // The root mount; in a chroot it may be a bound folder, so only its mount
  // point is certain.
  const std::vector<host::MountEntry> mounts = host::ParseMountInfo(*text);
  EXPECT_TRUE(std::any_of(mounts.begin(), mounts.end(),
                          [](const host::MountEntry& m) { return m.mountPoint == "/"; }));
  EXPECT_FALSE(watch.ReadIfChanged());
}

// A temporary folder where a new mount gets a drive letter: the system's,
// unless that lies in a tree that gets none (TMPDIR in /dev/shm, say); then
// /var/tmp.
std::filesystem::path LetteredTemporaryFolder() {
  const std::filesystem::path system = std::filesystem::temp_directory_path();
  const auto table = dos::SharedDriveTable();
  if (dos::LocatePath(*table, system.string(), true)) return system;
  return "/var/tmp";
}

TEST(MountTableWatchLinux, AMountSignalsAChangeAndMakesTheDriveTableAgain) {
  testing_support::TempDir temp(LetteredTemporaryFolder());
  const std::string target = temp.path().string();
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(WatchAMountInTheChild(target));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoNamespace)
    GTEST_SKIP() << "no user and mount namespace for a private mount here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed in the child";
}
