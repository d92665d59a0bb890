// Processes that start at one moment take turns on the start lock.
#include "platform/linux/start_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "support/env_guards.h"

namespace {

using namespace std::chrono_literals;
using testing_support::TempDir;

TEST(StartLockTest, CopiesTakeTurnsAndALeftOverFileDoesNotBlock) {
  TempDir folder;
  const std::filesystem::path path = folder.path() / "kalimo.socket.lock";
  // What a copy killed while it held the lock leaves: the file alone.
  std::ofstream(path) << "12345\n";
  // The file is already there, so its mere existence must not count as a held lock. Both locks
  // live in one process and must still exclude each other, which fcntl record locks, owned per
  // process, would not do.
  host::StartLock first(path);
  ASSERT_TRUE(first.TryLock(0ms));
  host::StartLock second(path);
  EXPECT_FALSE(second.TryLock(20ms));
  first.Unlock();
  EXPECT_TRUE(second.TryLock(0ms));
}

TEST(StartLockTest, ALinkAtTheNameIsNotFollowed) {
  TempDir folder;
  const std::filesystem::path target = folder.path() / "elsewhere";
  const std::filesystem::path link = folder.path() / "kalimo.socket.lock";
  // The target does not exist, so an open that followed the link and created the file would leave
  // "elsewhere" behind.
  std::filesystem::create_symlink(target, link);
  host::StartLock lock(link);
  EXPECT_FALSE(lock.TryLock(0ms));
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(StartLockTest, AFileOfAnotherUserIsNotTaken) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file away";
  TempDir folder;
  const std::filesystem::path path = folder.path() / "kalimo.socket.lock";
  std::ofstream(path) << "";
  // Root could open the file whoever owns it, so the refusal has to come from a check of the
  // owner.
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  host::StartLock lock(path);
  EXPECT_FALSE(lock.TryLock(0ms));
}

}  // namespace
