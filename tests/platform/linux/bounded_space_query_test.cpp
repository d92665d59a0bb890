#include "platform/linux/bounded_space_query.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A statvfs that blocks until released, as on a hung network file system.
class BlockingStatvfs {
 public:
  // Only `hungPath` blocks when one is given; other paths answer at once.
  explicit BlockingStatvfs(std::string hungPath = "") : hungPath_(std::move(hungPath)) {}
  int operator()(const char* path, struct statvfs* out) {
    ++calls;
    if (hungPath_.empty() || hungPath_ == path) {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [&] { return open_; });
    }
    *out = {};
    out->f_frsize = 4096;
    out->f_blocks = 1000;
    out->f_bavail = 250;
    return 0;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    open_ = true;
    released_.notify_all();
  }
  std::atomic<int> calls{0};

 private:
  std::string hungPath_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
};

}  // namespace

TEST(BoundedSpaceQuery, AHungMountCountsAsUnreadableWithoutBlockingLaterQueries) {
  auto blocking = std::make_shared<BlockingStatvfs>();
  host::BoundedSpaceQuery query(
      [blocking](const char* path, struct statvfs* out) { return (*blocking)(path, out); },
      std::chrono::milliseconds(50));

  EXPECT_FALSE(query.Query("/mnt/hung"));  // gives up at the deadline
  EXPECT_FALSE(query.Query("/mnt/hung"));  // the first call is still stuck: no second one
  EXPECT_EQ(blocking->calls, 1);

  blocking->Release();
  // Once the stuck call has returned, the mount is asked again and answers.
  std::optional<host::FileSystemSpace> space;
  for (int attempt = 0; attempt < 400 && !space; ++attempt) {
    space = query.Query("/mnt/hung");
    if (!space) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(space);
  EXPECT_EQ(space->totalBytes, 4096u * 1000);
  EXPECT_EQ(space->freeBytes, 4096u * 250);
}

TEST(BoundedSpaceQuery, WorkersAreReusedAndAHungMountHoldsUpNoOther) {
  auto blocking = std::make_shared<BlockingStatvfs>("/mnt/hung");
  host::BoundedSpaceQuery query(
      [blocking](const char* path, struct statvfs* out) { return (*blocking)(path, out); },
      std::chrono::milliseconds(2000));

  for (int i = 0; i < 20; ++i) ASSERT_TRUE(query.Query("/mnt/share"));
  EXPECT_EQ(query.Workers(), 1);  // one worker served them all

  std::thread stuck([&] { EXPECT_TRUE(query.Query("/mnt/hung")); });  // answers once released
  while (blocking->calls < 21) std::this_thread::yield();
  // The worker on the hung mount is busy; another one answers the share.
  EXPECT_TRUE(query.Query("/mnt/share"));
  EXPECT_EQ(query.Workers(), 2);
  blocking->Release();
  stuck.join();
}

TEST(BoundedSpaceQuery, IdleWorkersEnd) {
  host::BoundedSpaceQuery query(
      [](const char*, struct statvfs* out) {
        *out = {};
        return 0;
      },
      std::chrono::milliseconds(2000), std::chrono::milliseconds(10));
  ASSERT_TRUE(query.Query("/mnt/share"));
  for (int wait = 0; wait < 1000 && query.Workers() > 0; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(query.Workers(), 0);
  EXPECT_TRUE(query.Query("/mnt/share"));  // a new worker takes the next call
}

TEST(BoundedSpaceQuery, FailingCallIsUnreadable) {
  host::BoundedSpaceQuery query([](const char*, struct statvfs*) { return -1; });
  EXPECT_FALSE(query.Query("/nowhere"));
}

TEST(BoundedSpaceQuery, ALateMarkBelongsToTheMountNotToItsMountPoint) {
  host::BoundedMountCalls calls(std::chrono::milliseconds(50));
  auto hung = std::make_shared<BlockingStatvfs>();
  const host::StatvfsFunction hungCall = [hung](const char* path, struct statvfs* out) {
    return (*hung)(path, out);
  };
  EXPECT_FALSE(host::BoundedSpace(calls, hungCall, "/mnt/x", "mount:30"));
  EXPECT_FALSE(host::BoundedSpace(calls, hungCall, "/mnt/x", "mount:30"));  // late: at once

  // The hung mount is taken away and another is mounted at the same point.
  auto quick = std::make_shared<BlockingStatvfs>();
  quick->Release();
  const auto space = host::BoundedSpace(
      calls, [quick](const char* path, struct statvfs* out) { return (*quick)(path, out); },
      "/mnt/x", "mount:31");
  ASSERT_TRUE(space);
  EXPECT_EQ(space->totalBytes, 4096u * 1000);
  hung->Release();
}
