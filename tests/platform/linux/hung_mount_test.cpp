// Real FUSE mounts that hang: what a query costs, what a hung request holds
// up, and that the process asking still ends at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/linux/file_system_space.h"
#include "support/env_guards.h"
#include "support/sleepy_mount.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::SleepyMount;

// The key the drive table gives a mount: its id, device number and point
// (the kernel hands a freed id out again).
std::string KeyOf(const SleepyMount& mount) {
  const host::MountEntry entry = mount.Entry();
  return "mount:" + std::to_string(entry.id) + ":" + entry.majorMinor + ":" + entry.mountPoint;
}

#define MOUNT_OR_SKIP(mount, point)                                  \
  do {                                                               \
    if (const auto why = (mount).Mount(point)) GTEST_SKIP() << *why; \
  } while (0)

// A mount whose every request hangs, in a folder of the test's own.
class HungMountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(temp.path() / "hung");
    MOUNT_OR_SKIP(hung, temp.path() / "hung");
    hung.Tell("hang");
  }

  testing_support::TempDir temp;
  SleepyMount hung;
};

TEST_F(HungMountTest, AHungRequestCostsOneDeadlineAndHoldsUpNoOtherMount) {
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(host::SpaceOfMount(hung.MountPoint(), KeyOf(hung), false));
  const auto waited = Clock::now() - start;
  EXPECT_EQ(hung.NextEvent(), "hung statfs /");
  // Late now: asked again, it answers at once, adding no request.
  EXPECT_FALSE(host::SpaceOfMount(hung.MountPoint(), KeyOf(hung), false));
  // Another mount asked the same way still answers.
  EXPECT_TRUE(host::SpaceOfMount(temp.path(), "another", false));
  std::cout << "a query on the hung mount waited "
            << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms\n";
}

TEST(HungMount, TheHealthyMountAtAHungOnesPathReadsItsFigures) {
  testing_support::TempDir temp;
  const fs::path point = temp.path() / "m";
  fs::create_directories(point);
  SleepyMount hung;
  MOUNT_OR_SKIP(hung, point);
  hung.Tell("hang");
  const std::string hungKey = KeyOf(hung);
  EXPECT_FALSE(host::SpaceOfMount(point, hungKey, false));
  EXPECT_EQ(hung.NextEvent(), "hung statfs /");
  hung.Detach();
  SleepyMount healthy;
  MOUNT_OR_SKIP(healthy, point);
  ASSERT_NE(KeyOf(healthy), hungKey);
  const auto space = host::SpaceOfMount(point, KeyOf(healthy), false);
  ASSERT_TRUE(space);
  EXPECT_EQ(space->totalBytes, 1000u * 4096);
}

// Run by the next test in a process of its own: asks the hung mount named
// in the environment, says so, and waits to be ended.
TEST(HungMountChild, AsksTheHungMountAndWaits) {
  const char* path = std::getenv("KALIMO_TEST_HUNG_MOUNT");
  if (!path)
    GTEST_SKIP()
        << "run by HungMountTest.AProcessAskingAHungMountEndsAtOnceAndLeavesItsOutputClosed";
  host::SpaceOfMount(path, "hung", false);
  [[maybe_unused]] const ssize_t said = write(STDOUT_FILENO, "asked\n", 6);
  while (true) pause();
}

// Reads `fd` to its end, for at most `patience`; false when it did not end.
bool ReadsToTheEnd(int fd, std::chrono::milliseconds patience) {
  for (const auto until = Clock::now() + patience; Clock::now() < until;) {
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, 100) != 1) continue;
    char buffer[256];
    if (read(fd, buffer, sizeof buffer) == 0) return true;
  }
  return false;
}

TEST_F(HungMountTest, AProcessAskingAHungMountEndsAtOnceAndLeavesItsOutputClosed) {
  int said[2];
  ASSERT_EQ(pipe2(said, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, said[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, said[1], STDERR_FILENO);
  const testing_support::ScopedEnvVar mount("KALIMO_TEST_HUNG_MOUNT", hung.MountPoint().string());
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  char* arguments[] = {const_cast<char*>(self.c_str()),
                       const_cast<char*>("--gtest_filter=HungMountChild.*"), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(said[1]);

  // The request has reached the file system and stays there; the child has
  // had its answer (none) and goes on.
  EXPECT_EQ(hung.NextEvent(), "hung statfs /");
  pollfd asked{said[0], POLLIN, 0};
  ASSERT_EQ(poll(&asked, 1, 10000), 1);

  const Clock::time_point signalled = Clock::now();
  ASSERT_EQ(kill(child, SIGTERM), 0);
  const std::optional<int> status = testing_support::ExitStatusWithin(child, 10s);
  if (!status) {
    hung.Tell("quick");  // lets it end, so the test does not leave it behind
    testing_support::ExitStatusWithin(child, 10s);
    FAIL() << "the process stayed while its request hung";
  }
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
  std::cout
      << "ended "
      << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled).count()
      << " ms after SIGTERM\n";
  // Its probe still sits in the hung request, yet whoever reads the
  // process's output sees it end.
  EXPECT_TRUE(ReadsToTheEnd(said[0], 10s));
  close(said[0]);
}

}  // namespace
