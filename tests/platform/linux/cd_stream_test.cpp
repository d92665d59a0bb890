// The CD stream's worker against a drive whose reads fail or hang: the play
// stops, the status says why, and no command waits on the drive.
#include "platform/linux/cd_stream.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

using host::CdDriverCode;
using host::CdDriveState;
using std::chrono::milliseconds;

// A stream that takes everything at once and has nothing buffered.
class InstantOutput : public host::PcmOutput {
 public:
  bool Write(const uint8_t*, std::size_t) override { return true; }
  std::chrono::microseconds Latency() override { return {}; }
  void Flush() override {}
  void Drain() override {}
};

// A drive whose reads from `hangAt` on wait until released, or fail.
struct ScriptedDrive {
  std::mutex mutex;
  std::condition_variable changed;
  uint32_t hangAt = ~0u;
  uint32_t failAt = ~0u;
  bool hanging = false;
  bool released = false;

  host::CdSectorReader Reader() {
    return [this](uint32_t frame, uint32_t count, uint8_t*) {
      std::unique_lock lock(mutex);
      if (frame + count > failAt) return CdDriverCode::kSenseData;
      if (frame + count > hangAt) {
        hanging = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
      }
      return CdDriverCode::kSuccess;
    };
  }
  void WaitUntilHanging() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return hanging; });
  }
  void Release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
};

host::PcmOutputFactory Server() {
  return [] { return std::make_unique<InstantOutput>(); };
}

TEST(CdStreamTest, ADriveThatStopsAnsweringStopsThePlayAndTheStatusSaysSo) {
  ScriptedDrive drive;
  drive.hangAt = 400;
  // A read that has not returned is given up at once.
  host::CdStreamPlayer player(Server(), milliseconds(50), milliseconds(0));
  ASSERT_EQ(player.Play(drive.Reader(), 150, 1000), CdDriverCode::kSuccess);
  drive.WaitUntilHanging();
  const host::CdDriveStatus status = player.Status();
  EXPECT_EQ(status.state, CdDriveState::kStopped);
  EXPECT_EQ(status.failure, CdDriverCode::kError);
  EXPECT_LE(status.frame, 400u);
  EXPECT_FALSE(player.Active());
  // A command does not wait for the hung read: the next status says the
  // drive still hangs.
  EXPECT_EQ(player.Play(drive.Reader(), 150, 1000), CdDriverCode::kSuccess);
  EXPECT_EQ(player.Status().failure, CdDriverCode::kError);
  EXPECT_EQ(player.Pause(), CdDriverCode::kSuccess);
  // Once the drive answers, the player plays again.
  {
    std::lock_guard lock(drive.mutex);
    drive.hangAt = ~0u;
  }
  drive.Release();
  EXPECT_EQ(player.Stop(), CdDriverCode::kSuccess);
  // (Its status is not asked: with no time allowed, any read under way
  // counts as hung.)
  EXPECT_EQ(player.Play(drive.Reader(), 150, 160), CdDriverCode::kSuccess);
}

TEST(CdStreamTest, AReadThatFailsEndsThePlayWithItsCode) {
  ScriptedDrive drive;
  drive.failAt = 300;
  host::CdStreamPlayer player(Server());
  ASSERT_EQ(player.Play(drive.Reader(), 150, 1000), CdDriverCode::kSuccess);
  // The play ends by itself: every later command finds it stopped.
  while (player.Active()) player.Resume();
  const host::CdDriveStatus status = player.Status();
  EXPECT_EQ(status.state, CdDriveState::kStopped);
  EXPECT_EQ(status.failure, CdDriverCode::kSenseData);
  EXPECT_LE(status.frame, 300u);
}

TEST(CdStreamTest, NoSoundServerAndBadStretchesAreRefused) {
  ScriptedDrive drive;
  host::CdStreamPlayer noServer([] { return std::unique_ptr<host::PcmOutput>(); });
  EXPECT_EQ(noServer.Play(drive.Reader(), 150, 300), CdDriverCode::kNoDriver);
  EXPECT_EQ(noServer.Status().state, CdDriveState::kStopped);
  host::CdStreamPlayer player(Server());
  EXPECT_EQ(player.Play(drive.Reader(), 100, 300), CdDriverCode::kBadParameter);
  EXPECT_EQ(player.Play(drive.Reader(), 300, 300), CdDriverCode::kBadParameter);
}

}  // namespace
