/*
 * The tests give a fake DOS machine its answers, send it interrupts and check the registers that
 * come back. A ScopedDosMachine makes the fake what dos::Machine() returns, so code such as
 * dos::DriveSpace reaches it without being handed it. Answers come from handlers keyed by function
 * number, or from the simulated clock and drive space. The fake also logs calls with their
 * registers as they were before the answer.
 */
#include "platform/testing/fake_dos_machine.h"

#include <gtest/gtest.h>

#include "platform/dos/drive_space.h"
#include "support/dos_registers.h"

namespace {

using testing_support::Regs;

}  // namespace

TEST(FakeDosMachine, ScriptedAnswersAndUnsupportedFunctions) {
  FakeDosMachine fake;
  fake.On(0x30, [](dos::Registers& r) { r.ax = 0x1406; });
  fake.On(0x4409, [](dos::Registers& r) { r.dx = 0x1000; });
  dos::ScopedDosMachine use(fake);

  dos::Registers version = Regs(0x3000);
  dos::Machine().Int21(version);
  EXPECT_EQ(version.ax, 0x1406);

  dos::Registers remote = Regs(0x4409, 4);
  dos::Machine().Int21(remote);
  EXPECT_EQ(remote.dx, 0x1000);

  // No handler was set for 4408h, so the call fails with carry and error 1 in AX.
  dos::Registers other = Regs(0x4408);
  dos::Machine().Int21(other);
  EXPECT_TRUE(other.carry());
  EXPECT_EQ(other.ax, 1);

  dos::Registers cd = Regs(0x150B);
  dos::Machine().Int2F(cd);
  EXPECT_TRUE(cd.carry());
  EXPECT_EQ(cd.bx, 0);

  dos::RealModeCallStruct call;
  call.eax = 0x440D;
  EXPECT_TRUE(dos::Machine().SimulateRealModeInterrupt(0x21, call));
  EXPECT_TRUE(call.flags & dos::kCarryFlag);

  // Three Int21 calls, one Int2F and one real-mode call make five entries, so index 4 is the
  // real-mode one.
  ASSERT_EQ(fake.Log().size(), 5u);
  EXPECT_EQ(fake.Calls(0x4409).at(0).bx, 4);  // registers as they came in
  EXPECT_EQ(fake.Log()[4].realModeInterrupt, 0x21);
}

TEST(FakeDosMachine, ClockRefusesInvalidTimesAndDates) {
  FakeDosMachine fake;
  fake.SimulateClock({});
  dos::Registers bad = Regs(0x2D00, 0, 0x1800);  // 24:00
  fake.Int21(bad);
  EXPECT_EQ(bad.al(), 0xFF);
  dos::Registers feb29 = Regs(0x2B00, 0, 1999, 0x021D);
  fake.Int21(feb29);
  EXPECT_EQ(feb29.al(), 0xFF);
  // A refused value must leave the clock at its default hour and day.
  EXPECT_EQ(fake.clock().hour, 9);
  EXPECT_EQ(fake.clock().day, 7);
}

TEST(FakeDosMachine, InstalledOnlyForTheGuardsLifetime) {
  FakeDosMachine fake;
  {
    dos::ScopedDosMachine use(fake);
    EXPECT_EQ(&dos::Machine(), &fake);
  }
  EXPECT_NE(&dos::Machine(), &fake);
}

TEST(FakeDosMachine, DriveSpaceAnswersBothRequests) {
  FakeDosMachine fake;
  constexpr uint64_t kTb = uint64_t(1) << 40;
  fake.SimulateDriveSpace({{3, dos::DiskSpace{kTb / 4, 2 * kTb, 4096}}, {4, std::nullopt}});
  dos::ScopedDosMachine use(fake);
  const auto c = dos::DriveSpace(0);  // the current drive, C
  ASSERT_TRUE(c);
  EXPECT_EQ(c->freeBytes, kTb / 4);
  EXPECT_EQ(c->totalBytes, 2 * kTb);
  EXPECT_FALSE(dos::DriveSpace(4));
  EXPECT_FALSE(dos::DriveSpace(5));
  dos::Registers old = Regs(0x3600, 0, 0, 4);
  dos::Machine().Int21(old);
  EXPECT_EQ(old.ax, 0xFFFF);
  // 2 TB is far more than 65535 clusters of 32 KB, so the total in DX stops at FFFFh.
  dos::Registers capped = Regs(0x3600, 0, 0, 3);
  dos::Machine().Int21(capped);
  EXPECT_EQ(capped.dx, 0xFFFF);
}
