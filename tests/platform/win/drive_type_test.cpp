#include "platform/win/drive_type.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_dos_machine.h"

TEST(GetDriveType, BuiltOnTheRemoteAndRemovableIoctls) {
  // A: floppy, C: fixed, E: network (remote), F: missing.
  FakeDosMachine fake;
  fake.On(0x4409, [](dos::Registers& r) {
    if (r.bx == 6) {
      r.ax = 0x0F;
      r.setCarry(true);
      return;
    }
    r.dx = r.bx == 5 ? 0x1000 : 0x0000;
  });
  fake.On(0x4408, [](dos::Registers& r) { r.ax = r.bx == 1 ? 0 : 1; });
  dos::ScopedDosMachine use(fake);

  EXPECT_EQ(win::GetDriveType(0), win::DRIVE_REMOVABLE);
  EXPECT_EQ(win::GetDriveType(2), win::DRIVE_FIXED);
  EXPECT_EQ(win::GetDriveType(4), win::DRIVE_REMOTE);
  EXPECT_EQ(win::GetDriveType(5), win::DRIVE_NONE);
  EXPECT_EQ(win::GetDriveType(26), win::DRIVE_NONE);
  EXPECT_EQ(fake.Calls(0x4409).at(0).bx, 1);  // zero-based in, one-based to DOS
  EXPECT_EQ(fake.Calls(0x4408).size(), 2u);   // not asked for remote or missing drives
}

TEST(GetDriveType, RootOfThisMachineIsFixed) { EXPECT_EQ(win::GetDriveType(2), win::DRIVE_FIXED); }
