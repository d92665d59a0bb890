#include "platform/pc/virtual_timer.h"

#include <gtest/gtest.h>

#include "platform/pc/hardware.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// A timer on a clock the test moves by hand. The clock starts on a tick
// boundary far from zero, so that every count is loaded exactly one tick
// after it is written.
class VirtualTimerTest : public ::testing::Test {
 protected:
  nanoseconds now_{std::chrono::seconds(1000)};
  pc::VirtualTimer timer_{[this] { return now_; }};

  void Wait(nanoseconds span) { now_ += span; }
  void WaitTicks(int64_t ticks) {
    // The time at which the tick count has grown by exactly `ticks`.
    const int64_t target = pc::VirtualTimer::TickAt(now_) + ticks;
    int64_t ns = now_.count() + ticks * 838;
    while (pc::VirtualTimer::TickAt(nanoseconds(ns)) < target) ++ns;
    now_ = nanoseconds(ns);
  }
  void SetGate(bool on) {
    const uint8_t port61 = timer_.Read(pc::kSystemControlPort);
    timer_.Write(pc::kSystemControlPort, on ? (port61 | 1) : (port61 & ~1));
  }
  // Mode 4, LSB then MSB, binary, counter 0 (65536), gate on: how the speed
  // measurement starts the channel.
  void StartMeasurement() {
    timer_.Write(pc::kTimerControlPort, 0xB8);
    SetGate(true);
    timer_.Write(pc::kTimer2DataPort, 0);
    timer_.Write(pc::kTimer2DataPort, 0);
  }
  uint16_t ReadCount() {
    const uint8_t low = timer_.Read(pc::kTimer2DataPort);
    return static_cast<uint16_t>(low | timer_.Read(pc::kTimer2DataPort) << 8);
  }
  uint16_t Elapsed() { return static_cast<uint16_t>(-ReadCount()); }
};

TEST_F(VirtualTimerTest, CountsDownAtTheInputClockRate) {
  StartMeasurement();
  EXPECT_EQ(Elapsed(), 0);
  WaitTicks(1);  // the tick that loads the count
  EXPECT_EQ(Elapsed(), 0);
  WaitTicks(25);
  EXPECT_EQ(Elapsed(), 25);

  // 10 ms hold 11931.82 ticks of 1.193182 MHz.
  const uint16_t before = Elapsed();
  Wait(milliseconds(10));
  const int elapsed = static_cast<uint16_t>(Elapsed() - before);
  EXPECT_GE(elapsed, 11931);
  EXPECT_LE(elapsed, 11932);
}

TEST_F(VirtualTimerTest, WrapsPastZeroAndKeepsCounting) {
  StartMeasurement();
  WaitTicks(1 + 65536 + 10);
  EXPECT_EQ(Elapsed(), 10);
}

TEST_F(VirtualTimerTest, GateLowHoldsTheCount) {
  StartMeasurement();
  WaitTicks(101);
  SetGate(false);
  Wait(milliseconds(5));
  EXPECT_EQ(Elapsed(), 100);
  SetGate(true);
  WaitTicks(50);
  EXPECT_EQ(Elapsed(), 150);
}

TEST_F(VirtualTimerTest, NoCountingBeforeTheGateIsRaised) {
  timer_.Write(pc::kTimerControlPort, 0xB8);
  timer_.Write(pc::kTimer2DataPort, 0x34);
  timer_.Write(pc::kTimer2DataPort, 0x12);
  WaitTicks(500);
  EXPECT_EQ(ReadCount(), 0x1234);
}

TEST_F(VirtualTimerTest, LatchHoldsTheCountUntilBothBytesAreRead) {
  StartMeasurement();
  WaitTicks(1 + 300);
  timer_.Write(pc::kTimerControlPort, 0x80);  // latch channel 2
  WaitTicks(1000);
  timer_.Write(pc::kTimerControlPort, 0x80);  // a second latch changes nothing
  EXPECT_EQ(Elapsed(), 300);
  EXPECT_EQ(Elapsed(), 1300);  // released: the live count again
}

TEST_F(VirtualTimerTest, UnlatchedReadsTakeEachByteFromTheLiveCounter) {
  StartMeasurement();
  WaitTicks(1 + 255);  // count FF01h
  const uint8_t low = timer_.Read(pc::kTimer2DataPort);
  WaitTicks(1);  // FF00h
  const uint8_t high = timer_.Read(pc::kTimer2DataPort);
  WaitTicks(1);  // FEFFh
  EXPECT_EQ(low, 0x01);
  EXPECT_EQ(high, 0xFF);
  EXPECT_EQ(ReadCount(), 0xFEFF);  // the flip-flop is back at the low byte
}

TEST_F(VirtualTimerTest, SingleByteAccessModes) {
  SetGate(true);
  timer_.Write(pc::kTimerControlPort, 0x98);  // LSB only, mode 4
  timer_.Write(pc::kTimer2DataPort, 0x40);
  WaitTicks(1 + 0x10);
  EXPECT_EQ(timer_.Read(pc::kTimer2DataPort), 0x30);
  EXPECT_EQ(timer_.Read(pc::kTimer2DataPort), 0x30);

  timer_.Write(pc::kTimerControlPort, 0xA8);  // MSB only, mode 4
  timer_.Write(pc::kTimer2DataPort, 0x02);    // 0200h
  WaitTicks(1 + 0x180);                       // 0080h
  EXPECT_EQ(timer_.Read(pc::kTimer2DataPort), 0x00);
  timer_.Write(pc::kTimerControlPort, 0x80);
  EXPECT_EQ(timer_.Read(pc::kTimer2DataPort), 0x00);  // latched 0080h: the MSB
}

TEST_F(VirtualTimerTest, BcdCountsInDecimal) {
  SetGate(true);
  timer_.Write(pc::kTimerControlPort, 0xB9);  // mode 4, BCD
  timer_.Write(pc::kTimer2DataPort, 0x00);
  timer_.Write(pc::kTimer2DataPort, 0x10);  // 1000
  WaitTicks(1 + 1);
  EXPECT_EQ(ReadCount(), 0x0999);
  WaitTicks(1000);  // past zero to 9999
  EXPECT_EQ(ReadCount(), 0x9999);
}

TEST_F(VirtualTimerTest, Port61KeepsItsBitsAndShowsOut) {
  timer_.Write(pc::kSystemControlPort, 0xFE);  // the status bits 4-7 cannot be written
  EXPECT_EQ(timer_.Read(pc::kSystemControlPort) & 0xDF, 0x0E);

  // Mode 4: OUT drops for the one tick in which the count reaches zero.
  timer_.Write(pc::kTimerControlPort, 0x98);
  SetGate(true);
  timer_.Write(pc::kTimer2DataPort, 3);
  WaitTicks(1 + 2);
  EXPECT_TRUE(timer_.Read(pc::kSystemControlPort) & 0x20);
  WaitTicks(1);
  EXPECT_FALSE(timer_.Read(pc::kSystemControlPort) & 0x20);
  WaitTicks(1);
  EXPECT_TRUE(timer_.Read(pc::kSystemControlPort) & 0x20);

  // Mode 0: OUT is low until the terminal count, then stays high.
  timer_.Write(pc::kTimerControlPort, 0x90);
  EXPECT_FALSE(timer_.Read(pc::kSystemControlPort) & 0x20);
  timer_.Write(pc::kTimer2DataPort, 3);
  WaitTicks(1 + 3);
  EXPECT_TRUE(timer_.Read(pc::kSystemControlPort) & 0x20);
  WaitTicks(100);
  EXPECT_TRUE(timer_.Read(pc::kSystemControlPort) & 0x20);
}

TEST_F(VirtualTimerTest, OtherChannelsAndPortsAreNotTheTimers) {
  StartMeasurement();
  WaitTicks(1 + 40);
  timer_.Write(pc::kTimerControlPort, 0x34);  // channel 0
  timer_.Write(pc::kTimerControlPort, 0xE8);  // read-back command
  timer_.Write(0x40, 0x12);
  EXPECT_EQ(timer_.Read(0x40), 0xFF);
  EXPECT_EQ(timer_.Read(pc::kTimerControlPort), 0xFF);
  EXPECT_EQ(Elapsed(), 40);
}

}  // namespace
