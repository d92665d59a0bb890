// Calls that answer just inside and just outside their deadline, and the
// directory lookups of the working-directory requests built on them.
#include "platform/linux/bounded_mount_calls.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/linux/bounded_directory.h"
#include "platform/linux/bounded_space_query.h"
#include "support/env_guards.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = 400ms;
constexpr auto kJustUnder = 200ms;  // margins wide enough for a loaded machine
constexpr auto kJustOver = 520ms;

// A statvfs whose answer takes as long as it is told.
struct SleepingStatvfs {
  std::shared_ptr<std::atomic<int>> sleepMs = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);

  host::StatvfsFunction Function() const {
    return [sleepMs = sleepMs, calls = calls](const char*, struct statvfs* out) {
      ++*calls;
      std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs->load()));
      *out = {};
      out->f_frsize = 4096;
      out->f_blocks = 100;
      out->f_bavail = 25;
      return 0;
    };
  }
  void Take(std::chrono::milliseconds time) { *sleepMs = int(time.count()); }
};

// Repeats `query` until it answers, for at most two seconds.
template <typename Query>
bool AnswersSoon(Query query) {
  for (const auto until = Clock::now() + 2s; Clock::now() < until;) {
    if (query()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST(BoundedMountCalls, AnAnswerJustInsideTheDeadlineCounts) {
  SleepingStatvfs statvfs;
  statvfs.Take(kJustUnder);
  host::BoundedSpaceQuery query(statvfs.Function(), kDeadline);
  for (int i = 0; i < 2; ++i) {
    const std::optional<host::FileSystemSpace> space = query.Query("/mnt/slow");
    ASSERT_TRUE(space);
    EXPECT_EQ(space->totalBytes, 409600u);
    // The window opened before the query returned: after one deadline more,
    // the next query is another refresh.
    std::this_thread::sleep_for(kDeadline);
  }
  EXPECT_EQ(*statvfs.calls, 2);
}

TEST(BoundedMountCalls, TheCallsOfOneRefreshShareOneDeadline) {
  SleepingStatvfs statvfs;
  statvfs.Take(kDeadline * 3 / 5);
  host::BoundedSpaceQuery query(statvfs.Function(), kDeadline);
  EXPECT_TRUE(query.Query("/mnt/slow"));
  // Quick enough alone, but not for what is left of the window.
  EXPECT_FALSE(query.Query("/mnt/slow"));
  // Each call was quick enough alone: the next refresh finds it answering.
  EXPECT_TRUE(AnswersSoon([&] { return query.Query("/mnt/slow"); }));
}

TEST(BoundedMountCalls, AMountJustPastTheDeadlineAnswersAtOnceUntilItIsQuickAgain) {
  SleepingStatvfs statvfs;
  statvfs.Take(kJustOver);
  host::BoundedSpaceQuery query(statvfs.Function(), kDeadline);

  Clock::time_point start = Clock::now();
  EXPECT_FALSE(query.Query("/mnt/slow"));
  EXPECT_GE(Clock::now() - start, kDeadline);  // it was waited for, once

  // Late now: every query gives up without waiting, the stuck call's
  // return (past the deadline) changes nothing, and probes that come back
  // late keep it late.
  for (int i = 0; i < 8; ++i) {
    start = Clock::now();
    EXPECT_FALSE(query.Query("/mnt/slow"));
    EXPECT_LT(Clock::now() - start, kDeadline / 2);
    std::this_thread::sleep_for(kJustOver / 2);
  }
  EXPECT_GE(*statvfs.calls, 2);  // the probes went on in the background

  // Once quick again, a probe notices, and the next query is answered.
  statvfs.Take(0ms);
  EXPECT_TRUE(AnswersSoon([&] { return query.Query("/mnt/slow").has_value(); }));
}

TEST(BoundedMountCalls, ALateMountHoldsUpNoOther) {
  host::BoundedMountCalls calls(kDeadline);
  auto release = std::make_shared<std::atomic<bool>>(false);
  EXPECT_FALSE(calls.Run("/mnt/hung", [release] {
    while (!*release) std::this_thread::sleep_for(1ms);
  }));
  bool ran = false;
  EXPECT_TRUE(calls.Run("/mnt/share", [&ran] { ran = true; }));
  EXPECT_TRUE(ran);
  EXPECT_EQ(calls.Workers(), 2);
  *release = true;
}

TEST(BoundedDirectory, OpensDirectoriesToEnterAndRefusesOthers) {
  testing_support::TempDir temp;
  std::filesystem::create_directory(temp.path() / "dir");
  { std::ofstream(temp.path() / "file") << "x"; }
  host::BoundedMountCalls calls(kDeadline);

  std::optional<host::DirectoryHandle> dir =
      host::OpenDirectoryBounded((temp.path() / "dir").string(), "dir", calls);
  ASSERT_TRUE(dir);
  EXPECT_TRUE(dir->valid());
  for (const char* other : {"file", "missing"}) {
    std::optional<host::DirectoryHandle> opened =
        host::OpenDirectoryBounded((temp.path() / other).string(), other, calls);
    ASSERT_TRUE(opened) << other;  // answered in time: no such directory
    EXPECT_FALSE(opened->valid()) << other;
  }

  const std::filesystem::path before = std::filesystem::current_path();
  ASSERT_TRUE(dir->Enter());
  EXPECT_EQ(std::filesystem::current_path(), temp.path() / "dir");
  std::filesystem::current_path(before);
}

// The descriptors this process holds open on `path` (others come and go
// with other parts of the process, such as the probe's pipes).
int DescriptorsOpenOn(const std::filesystem::path& path) {
  int count = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code gone;
    if (std::filesystem::read_symlink(fd.path(), gone) == path) ++count;
  }
  return count;
}

TEST(BoundedDirectory, ALookupPastTheDeadlineGivesUpAndClosesWhatItOpensLate) {
  testing_support::TempDir temp;
  host::BoundedMountCalls calls(kDeadline);
  auto sleepMs = std::make_shared<std::atomic<int>>(int(kJustOver.count()));
  auto finished = std::make_shared<std::atomic<int>>(0);
  const auto slowOpen = [sleepMs, finished](const char* path) {
    std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs->load()));
    const int fd = host::OpenDirectoryToEnter(path);
    ++*finished;
    return fd;
  };
  const std::string path = temp.path().string();

  EXPECT_FALSE(host::OpenDirectoryBounded(path, path, calls, slowOpen));
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(host::OpenDirectoryBounded(path, path, calls, slowOpen));  // late: at once
  EXPECT_LT(Clock::now() - start, kDeadline / 2);

  while (*finished < 1) std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(20ms);  // the worker drops the handle after the call
  EXPECT_EQ(DescriptorsOpenOn(path), 0);

  *sleepMs = int(kJustUnder.count());
  std::optional<host::DirectoryHandle> opened;
  EXPECT_TRUE(AnswersSoon([&] {
    opened = host::OpenDirectoryBounded(path, path, calls, slowOpen);
    return opened.has_value();
  }));
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->valid());
}

}  // namespace
