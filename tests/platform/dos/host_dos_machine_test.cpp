// Read-only tests of the host's DOS machine on this very machine, and of its
// date and time rules with the system clock replaced: nothing here sets the
// clock or changes anything outside a temporary folder.
#include "platform/dos/host_dos_machine.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/dos/block_device_ioctl.h"
#include "platform/dos/conventional_memory.h"
#include "platform/dos/drive_letters.h"
#include "platform/dos/drive_space.h"
#include "platform/linux/system_clock.h"
#include "platform/testing/fake_system_clock.h"
#include "support/dos_registers.h"
#include "support/env_guards.h"

namespace fs = std::filesystem;

namespace {

using testing_support::Regs;

// Runs one Int21 call on the host's machine and returns the registers as it left them. The
// registers are copied but the buffer is only a view, so what DOS writes lands in the caller's
// memory, which must outlive the call.
dos::Registers Call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
                    std::span<uint8_t> buffer = {}) {
  dos::Registers regs = Regs(ax, bx, cx, dx);
  regs.buffer = buffer;
  dos::HostMachine().Int21(regs);
  return regs;
}

// Joins two answers into a full path: function 19h gives the drive as a number from 0 for A, and
// 47h gives the directory without drive or leading backslash. A root directory therefore comes out
// as "C:\" with nothing after it.
std::string CurrentDirViaDos() {
  const dos::Registers drive = Call(0x1900);
  // Zero-filled, so the text read back below ends even if the answer is an empty string.
  std::vector<uint8_t> buffer(256);
  const dos::Registers dir = Call(0x4700, 0, 0, 0, buffer);
  EXPECT_FALSE(dir.carry());
  return std::string(1, char('A' + drive.al())) + ":\\" + reinterpret_cast<char*>(buffer.data());
}

// Restores the working directory when a test that changes it ends.
class ScopedWorkingDirectory {
 public:
  // The directory is saved at construction, so the guard must be made before the test first
  // changes it.
  ScopedWorkingDirectory() : saved_(fs::current_path()) {}
  ~ScopedWorkingDirectory() { fs::current_path(saved_); }

 private:
  fs::path saved_;
};

}  // namespace

TEST(HostDosMachine, ReadsTheSystemClockInLocalTime) {
  const auto before = std::chrono::system_clock::now();
  const dos::Registers date = Call(0x2A00);
  const dos::Registers time = Call(0x2C00);
  const auto after = std::chrono::system_clock::now();

  std::tm read{};
  // DOS gives the full year and months from 1, while tm counts years from 1900 and months from 0.
  read.tm_year = date.cx - 1900;
  read.tm_mon = date.dh() - 1;
  read.tm_mday = date.dl();
  read.tm_hour = time.ch();
  read.tm_min = time.cl();
  read.tm_sec = time.dh();
  // A negative value lets mktime work out whether daylight saving time applies, as DOS registers
  // do not carry it.
  read.tm_isdst = -1;
  const auto moment = std::chrono::system_clock::from_time_t(mktime(&read));
  // Whole seconds were read: the moment lies in [before - 1 s, after].
  EXPECT_GE(moment, before - std::chrono::seconds(2));
  EXPECT_LE(moment, after + std::chrono::seconds(1));
  EXPECT_LE(time.dl(), 99);
  EXPECT_LE(date.al(), 6);  // day of the week
}

TEST(HostDosMachine, SettingKeepsDosRulesAndPassesTheLocalMoment) {
  // The guard below puts this clock in place of the system's, so an accepted setting ends up in
  // its list as microseconds since the epoch and the real clock is untouched.
  FakeSystemClock clock;
  host::ScopedSystemClock fake(clock);
  const std::vector<int64_t>& set = clock.set;
  host::ClockRefusalText& refusal = clock.refusal;

  // Invalid times and dates are refused before the system is asked.
  for (dos::Registers regs :
       {Regs(0x2D00, 0, 0x1800, 0), Regs(0x2D00, 0, 0x0C3C, 0), Regs(0x2D00, 0, 0x0000, 0x3B64),
        Regs(0x2B00, 0, 1999, 0x021D), Regs(0x2B00, 0, 1979, 0x0101), Regs(0x2B00, 0, 2100, 0x0101),
        Regs(0x2B00, 0, 99, 0x0C1F)}) {
    // The rows are 24:00, 12:60, 59 seconds with 100 hundredths, 29 February in a common year, the
    // years just outside 1980 to 2099, and a two-digit year.
    dos::HostMachine().Int21(regs);
    EXPECT_EQ(regs.al(), 0xFF);
  }
  EXPECT_TRUE(set.empty());

  // CX 173Bh is hour 17h = 23 and minute 3Bh = 59; DX 0005h is second 0 and 5 hundredths, which
  // must arrive as 50000 microseconds.
  dos::Registers time = Regs(0x2D00, 0, 0x173B, 0x0005);  // 23:59:00.05
  dos::HostMachine().Int21(time);
  EXPECT_EQ(time.al(), 0);
  ASSERT_EQ(set.size(), 1u);
  const time_t seconds = time_t(set[0] / 1000000);
  // Converted back to local time because DOS times are local, so the check holds in whatever time
  // zone the test runs.
  std::tm local{};
  localtime_r(&seconds, &local);
  EXPECT_EQ(local.tm_hour, 23);
  EXPECT_EQ(local.tm_min, 59);
  EXPECT_EQ(local.tm_sec, 0);
  EXPECT_EQ(set[0] % 1000000, 50000);
  EXPECT_EQ(local.tm_mday, 15) << "the date stays the clock's";

  dos::Registers date = Regs(0x2B00, 0, 2000, 0x021D);  // 29 February 2000
  dos::HostMachine().Int21(date);
  EXPECT_EQ(date.al(), 0);
  ASSERT_EQ(set.size(), 2u);
  const time_t dateSeconds = time_t(set[1] / 1000000);
  localtime_r(&dateSeconds, &local);
  EXPECT_EQ(local.tm_year, 100);
  EXPECT_EQ(local.tm_mon, 1);
  EXPECT_EQ(local.tm_mday, 29);
  // The hour is 12 and not the 23 set above: the fake records settings but its own time does not
  // move, so each call starts from the same moment.
  EXPECT_EQ(local.tm_hour, 12) << "the time of day stays the clock's";
  // DOS dates carry no time, so even the fraction of a second is taken over from the clock.
  EXPECT_EQ(set[1] % 1000000, 789000);

  EXPECT_EQ(dos::HostMachine().ClockRefusal(), "");

  // The system refuses: AL = FFh, and the reason is kept for the caller.
  refusal = "not permitted";
  dos::Registers refused = Regs(0x2D00, 0, 0x0C00, 0);
  dos::HostMachine().Int21(refused);
  EXPECT_EQ(refused.al(), 0xFF);
  EXPECT_EQ(dos::HostMachine().ClockRefusal(), "not permitted");
  dos::Registers refusedDate = Regs(0x2B00, 0, 2001, 0x0101);
  dos::HostMachine().Int21(refusedDate);
  EXPECT_EQ(refusedDate.al(), 0xFF);
  // Setting the date goes through the same refusal path as setting the time, so both must keep the
  // reason.
  EXPECT_EQ(dos::HostMachine().ClockRefusal(), "not permitted");

  // A value DOS refuses by itself has no system reason.
  dos::Registers invalid = Regs(0x2D00, 0, 0x1800, 0);
  dos::HostMachine().Int21(invalid);
  // The reason left by the previous refusal must be cleared here, or a caller would blame the
  // system for a value that was itself invalid.
  EXPECT_EQ(dos::HostMachine().ClockRefusal(), "");
  // Two accepted settings and two the system refused were passed on; the invalid one was not.
  EXPECT_EQ(set.size(), 4u);

  refusal.clear();
  // The registers can be used again because the refusal only changed AL: AH still holds 2Dh and CX
  // and DX still hold noon.
  dos::HostMachine().Int21(refused);
  EXPECT_EQ(refused.al(), 0);
  EXPECT_EQ(dos::HostMachine().ClockRefusal(), "");
}

TEST(HostDosMachine, CurrentDirectoryIsTheWorkingDirectoryAsADrivePath) {
  // The expected path comes straight from the drive table, so this checks that DOS functions 19h
  // and 47h agree with it on both the letter and the directory.
  const auto expected =
      dos::LocatePath(dos::CurrentDriveTable(), fs::current_path().string(), /*strict=*/false);
  ASSERT_TRUE(expected);
  EXPECT_EQ(CurrentDirViaDos(), dos::DosPathText(*expected));
}

TEST(HostDosMachine, ChangeDirectoryTakesDosPaths) {
  ScopedWorkingDirectory restore;
  testing_support::TempDir temp;
  fs::create_directories(temp.path() / "Sub Dir" / "inner");
  const auto located =
      dos::LocatePath(dos::CurrentDriveTable(), temp.path().string(), /*strict=*/false);
  ASSERT_TRUE(located);
  const std::string tempDos = dos::DosPathText(*located);
  // A path on the current drive moves the working directory; the temporary
  // folder may be on a drive of its own (a tmpfs /tmp), so it is made the
  // current one first.
  fs::current_path(temp.path());

  auto changeTo = [](std::string path) {
    std::vector<uint8_t> buffer(path.begin(), path.end());
    // DOS takes the path as text ended by a zero byte, which the string's own range leaves out.
    buffer.push_back(0);
    return Call(0x3B00, 0, 0, 0, buffer);
  };
  EXPECT_FALSE(changeTo(tempDos + "\\Sub Dir\\inner").carry());
  EXPECT_EQ(fs::current_path(), temp.path() / "Sub Dir" / "inner");
  EXPECT_EQ(CurrentDirViaDos(), tempDos + "\\Sub Dir\\inner");
  // A relative path is taken from the directory the call before set, so the order of these steps
  // matters.
  EXPECT_FALSE(changeTo("..").carry());
  EXPECT_EQ(CurrentDirViaDos(), tempDos + "\\Sub Dir");
  const dos::Registers missing = changeTo("no such dir");
  EXPECT_TRUE(missing.carry());
  // Error 3 is DOS's "path not found"; the failed change must leave the working directory where it
  // was.
  EXPECT_EQ(missing.ax, 3);
  EXPECT_EQ(fs::current_path(), temp.path() / "Sub Dir");
}

TEST(HostDosMachine, DiskFreeSpaceOfCAnswers) {
  // DL counts drives from 1, so 3 is C; 0 would mean the current drive. FFFFh in AX is the answer
  // for a drive that does not exist.
  const dos::Registers regs = Call(0x3600, 0, 0, 3);
  ASSERT_NE(regs.ax, 0xFFFF);
  EXPECT_GT(regs.ax, 0);
  EXPECT_EQ(regs.cx, 512);
  EXPECT_GT(regs.dx, 0);
  // BX holds the free clusters and DX all of them, both in the same cluster size, so they can be
  // compared directly.
  EXPECT_LE(regs.bx, regs.dx);

  struct statvfs root {};
  ASSERT_EQ(statvfs("/", &root), 0);
  const auto space = dos::DriveSpace(3);  // the extended drive space
  ASSERT_TRUE(space);
  // C is the root file system, and this size is not capped as the register answer is, so it must
  // match statvfs to the byte.
  EXPECT_EQ(space->totalBytes, uint64_t(root.f_blocks) * root.f_frsize);
  EXPECT_LE(space->freeBytes, space->totalBytes);
  // Letters end at Z, drive 26, so 27 can never be a drive.
  EXPECT_FALSE(dos::DriveSpace(27));

  EXPECT_EQ(Call(0x3600, 0, 0, 27).ax, 0xFFFF);  // no drive 27
}

TEST(HostDosMachine, VersionIsTheKernels) {
  utsname name{};
  ASSERT_EQ(uname(&name), 0);
  unsigned major = 0, minor = 0;
  ASSERT_EQ(std::sscanf(name.release, "%u.%u", &major, &minor), 2);
  const dos::Registers regs = Call(0x3000);
  // The kernel's major number goes in AL and its minor number in AH, the order in which DOS
  // reports its own version.
  EXPECT_EQ(regs.al(), major);
  EXPECT_EQ(regs.ah(), minor);
}

TEST(HostDosMachine, CtrlBreakAndVerifyFlagsAreKept) {
  // On comes first and off second, so a flag that is stuck at either value fails, and both flags
  // end up off.
  for (uint8_t on : {1, 0}) {
    Call(0x3301, 0, 0, on);
    EXPECT_EQ(Call(0x3300).dl(), on);
    Call(uint16_t(0x2E00 | on));
    EXPECT_EQ(Call(0x5400).al(), on);
  }
}

TEST(HostDosMachine, DriveCIsALocalFixedDisk) {
  const dos::Registers removable = Call(0x4408, 3);
  EXPECT_FALSE(removable.carry());
  // For 4408h, AX is 0 for a removable drive and 1 for a fixed one.
  EXPECT_EQ(removable.ax, 1);
  const dos::Registers remote = Call(0x4409, 3);
  EXPECT_FALSE(remote.carry());
  // Bit 12 of DX marks a remote drive.
  EXPECT_EQ(remote.dx & 0x1000, 0);
  EXPECT_TRUE(Call(0x4409, 27).carry());

  std::vector<uint8_t> params(dos::kDeviceParamsSize);
  // CX 0860h asks for the device parameters of a disk, which are written into the buffer.
  const dos::Registers got = Call(0x440D, 3, 0x0860, 0, params);
  ASSERT_FALSE(got.carry());
  EXPECT_EQ(params[1], 5);  // fixed disk
  // The sector total has a 16-bit field at offset 15 and a 32-bit one at 28. A disk too large for
  // the first leaves it 0 and uses the second, so only their sum is checked.
  const uint32_t small = params[15] | params[16] << 8;
  const uint32_t large =
      params[28] | params[29] << 8 | params[30] << 16 | uint32_t(params[31]) << 24;
  EXPECT_GT(small + large, 0u);

  // This call counts drives from 0, so C is 2 here and not 3. ADADh in BX says that the CD-ROM
  // extensions answer, and 0 in AX that the drive is not one of theirs.
  dos::Registers cd = Regs(0x150B, 0, 2);
  dos::HostMachine().Int2F(cd);
  EXPECT_EQ(cd.bx, 0xADAD);
  EXPECT_EQ(cd.ax, 0);
}

TEST(HostDosMachine, MediaIdOfCThroughTheRealModeCall) {
  // A real-mode call can only name memory by segment and offset, so the answer needs a block in
  // conventional memory rather than a vector.
  const auto segment = dos::AllocateConventional(dos::kMediaIdSize);
  ASSERT_TRUE(segment);
  dos::RealModeCallStruct call;
  call.eax = 0x440D;
  call.ebx = 3;
  call.ecx = 0x0866;
  call.ds = *segment;
  ASSERT_TRUE(dos::HostMachine().SimulateRealModeInterrupt(0x21, call));
  EXPECT_EQ(call.flags & dos::kCarryFlag, 0);
  const std::span<uint8_t> block = dos::ConventionalMemory(*segment);
  // The type follows the info level (2 bytes), serial number (4) and label (11), hence offset 17.
  // It is padded to 8 characters, with no zero at the end.
  const std::string fsType(reinterpret_cast<const char*>(&block[17]), 8);
  EXPECT_NE(fsType, std::string(8, ' '));
  EXPECT_NE(fsType.find_first_not_of('\0'), std::string::npos);
  dos::FreeConventional(*segment);
}
