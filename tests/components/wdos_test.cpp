/*
 * Checks the DOS component's properties against a simulated machine, at the level of registers and
 * function numbers. The fixture installs the fake machine first, so that reads and writes of the
 * component under test land there instead of on a real system. A test prepares the fake's clock,
 * drives or a handler for one function number, uses a property, and then compares the returned
 * text, the fake's state or its log of calls. The log matters as much as the state: an empty one
 * shows that a bad or empty value was stopped before DOS was asked.
 */
#include "components/wdos.h"

#include <gtest/gtest.h>

#include "components/dos_integer_text.h"
#include "platform/testing/fake_dos_machine.h"
#include "platform/testing/fake_process_environment.h"
#include "platform/vcl/exceptions.h"

namespace {

class TDosTest : public ::testing::Test {
 protected:
  // The fake is declared before the scope object, so it exists when the scope takes it and is
  // destroyed after the scope has ended.
  TDosTest() : use_(fake_) {}

  // The message of the conversion error `write` raises, "" when none.
  template <typename Write>
  static std::string ErrorOf(Write write) {
    try {
      write();
    } catch (const EConvertError& error) {
      return error.Message();
    }
    return "";
  }

  FakeDosMachine fake_;
  dos::ScopedDosMachine use_;
  TDos dos_{nullptr};
};

// The date fields keep their defaults, so a clock made here still stands on 7 March 1995.
FakeDosMachine::Clock At(uint8_t hour, uint8_t minute, uint8_t second, uint8_t hundredths) {
  FakeDosMachine::Clock clock;
  clock.hour = hour;
  clock.minute = minute;
  clock.second = second;
  clock.hundredths = hundredths;
  return clock;
}

}  // namespace

// One-digit values are padded with a zero, which gives the text its fixed 11 characters.
TEST_F(TDosTest, DOSTimeReadsFixedWidth) {
  fake_.SimulateClock(At(9, 5, 7, 42));
  EXPECT_EQ(dos_.DOSTime(), "09:05:07.42");
  fake_.SimulateClock(At(0, 0, 0, 0));
  EXPECT_EQ(dos_.DOSTime(), "00:00:00.00");
}

// The setter finds its fields by position, not by the separators: " 8:$F:+3.-0" is cut into " 8",
// "$F", "+3" and "-0", which makes 8:15:03.00.
TEST_F(TDosTest, DOSTimeWrites) {
  struct Row {
    std::string text;
    FakeDosMachine::Clock expected;
  };
  const FakeDosMachine::Clock start = At(9, 5, 7, 42);
  for (const Row& row : std::vector<Row>{
           {"23:59:00.00", At(23, 59, 0, 0)},
           {"23:59:00", At(23, 59, 0, 0)},
           {"23:59:00.5", At(23, 59, 0, 0)},  // only an 11-character text has hundredths
           {"12:34:56.78", At(12, 34, 56, 78)},
           {" 8:$F:+3.-0", At(8, 15, 3, 0)},  // blanks, hex and signs
           {"24:00:00.00", start},            // refused by DOS: unchanged, no error
           {"12:60:00.00", start},
           {"12:34:56.789", At(12, 34, 56, 78)},  // cut to its first 11 characters
           {"12:34:56.78x", At(12, 34, 56, 78)},
       }) {
    SCOPED_TRACE(row.text);
    // The clock is reset for each row, so a refused value shows as the unchanged 09:05:07.42 and
    // not as the result of the row before.
    fake_.SimulateClock(start);
    EXPECT_NO_THROW(dos_.setDOSTime(row.text));
    EXPECT_EQ(fake_.clock().hour, row.expected.hour);
    EXPECT_EQ(fake_.clock().minute, row.expected.minute);
    EXPECT_EQ(fake_.clock().second, row.expected.second);
    EXPECT_EQ(fake_.clock().hundredths, row.expected.hundredths);
  }
}

// All fields are converted before DOS is called. "07:05:00.x1" has three good fields, yet its bad
// fourth one keeps the clock from being set at all.
TEST_F(TDosTest, DOSTimeFieldThatIsNoNumberRaisesAndSetsNothing) {
  fake_.SimulateClock(At(9, 5, 7, 42));
  // The first two characters are taken as the hour, so the colon ends up in the number.
  EXPECT_EQ(ErrorOf([&] { dos_.setDOSTime("7:05"); }), "'7:' is not a valid integer value");
  EXPECT_EQ(ErrorOf([&] { dos_.setDOSTime("07:05"); }), "'' is not a valid integer value");
  EXPECT_EQ(ErrorOf([&] { dos_.setDOSTime("07:05:00.x1"); }), "'x1' is not a valid integer value");
  // 2Dh is the DOS function that sets the time.
  EXPECT_TRUE(fake_.Calls(0x2D).empty());
  EXPECT_EQ(fake_.clock().hour, 9);
}

TEST_F(TDosTest, DOSDateReadsAndWrites) {
  fake_.SimulateClock({});  // 7 March 1995
  EXPECT_EQ(dos_.DOSDate(), "03/07/1995");
  dos_.setDOSDate("12/31/1999");
  EXPECT_EQ(dos_.DOSDate(), "12/31/1999");
  dos_.setDOSDate("02/30/2000");  // refused: the date stays
  EXPECT_EQ(dos_.DOSDate(), "12/31/1999");
  dos_.setDOSDate("01/02/03");  // two-digit year 3 is passed on, and DOS refuses it
  // Function 2Bh takes the year in CX, so "03" arrives as the year 3 with no century added.
  EXPECT_EQ(fake_.Calls(0x2B).back().cx, 3);
  EXPECT_EQ(dos_.DOSDate(), "12/31/1999");
  EXPECT_EQ(ErrorOf([&] { dos_.setDOSDate("1/1/2000"); }), "'1/' is not a valid integer value");
  // The three calls are those for 1999, 30 February and year 3; "1/1/2000" failed in conversion
  // and never reached DOS.
  EXPECT_EQ(fake_.Calls(0x2B).size(), 3u);
}

// The cut comes before the conversion: "12/31/19999" becomes "12/31/1999", so DOS receives 1999
// and not 19999.
TEST_F(TDosTest, DOSDateLongerThanItsTypeKeepsItsFirstTenCharacters) {
  struct Row {
    const char* text;
    uint16_t year;
  };
  for (const Row& row : std::vector<Row>{{"12/31/19999", 1999}, {"12/31/2000 and more", 2000}}) {
    SCOPED_TRACE(row.text);
    fake_.SimulateClock({});
    dos_.setDOSDate(row.text);
    EXPECT_EQ(fake_.Calls(0x2B).back().cx, row.year);
    EXPECT_EQ(fake_.clock().year, row.year);
    EXPECT_EQ(fake_.clock().month, 12);
    EXPECT_EQ(fake_.clock().day, 31);
  }
}

// A refused write does not raise, so a caller learns of it by reading the clock back or from
// ClockRefusal. That text belongs to the latest write: the invalid hour further down replaces the
// reason left by the date.
TEST_F(TDosTest, ASystemRefusalIsSilentButItsReasonIsKept) {
  fake_.SimulateClock(At(9, 5, 7, 42));
  fake_.RefuseClockChanges("automatic time synchronisation is on");
  EXPECT_NO_THROW(dos_.setDOSTime("23:59:00.00"));
  EXPECT_EQ(dos_.DOSTime(), "09:05:07.42");
  EXPECT_EQ(dos_.ClockRefusal(), "automatic time synchronisation is on");
  dos_.setDOSDate("12/31/1999");
  EXPECT_EQ(dos_.DOSDate(), "03/07/1995");
  EXPECT_EQ(dos_.ClockRefusal(), "automatic time synchronisation is on");

  // DOS's own refusal of an invalid value carries no reason.
  dos_.setDOSTime("24:00:00.00");
  EXPECT_EQ(dos_.ClockRefusal(), "");

  fake_.RefuseClockChanges("");
  dos_.setDOSTime("23:59:00.00");
  EXPECT_EQ(dos_.DOSTime(), "23:59:00.00");
  EXPECT_EQ(dos_.ClockRefusal(), "");
}

TEST_F(TDosTest, CurrentDirReadsDriveAndDirectory) {
  fake_.SimulateDrives({{'C', ""}, {'D', "GAMES"}}, 'C');
  EXPECT_EQ(dos_.CurrentDir(), "C:\\");
  fake_.SimulateDrives({{'C', "WINDOWS\\SYSTEM"}}, 'C');
  EXPECT_EQ(dos_.CurrentDir(), "C:\\WINDOWS\\SYSTEM");
  // DOS counts drives from 1 for A here, which makes C number 3.
  EXPECT_EQ(fake_.Calls(0x47).back().dl(), 3);  // asked for drive C by number

  // A set carry flag tells that the call failed; the result then falls back to the root of the
  // current drive.
  fake_.On(0x47, [](dos::Registers& r) {
    r.ax = 0x0F;
    r.setCarry(true);
  });
  EXPECT_EQ(dos_.CurrentDir(), "C:\\");
}

TEST_F(TDosTest, CurrentDirWrites) {
  fake_.SimulateDrives({{'C', "WINDOWS"}, {'D', "GAMES"}}, 'C');
  dos_.setCurrentDir("D:");  // selects D, keeps its directory
  EXPECT_EQ(fake_.currentDrive(), 'D');
  EXPECT_EQ(dos_.CurrentDir(), "D:\\GAMES");
  // 3Bh changes the directory. A bare drive must not call it, or drive D would lose its current
  // directory GAMES.
  EXPECT_TRUE(fake_.Calls(0x3B).empty());

  // The drive is selected before the directory is changed, and a failed selection ends the write
  // there. Otherwise \ANY would be applied to drive D.
  dos_.setCurrentDir("Q:\\ANY");  // no drive Q: nothing changes
  EXPECT_EQ(fake_.currentDrive(), 'D');
  EXPECT_TRUE(fake_.Calls(0x3B).empty());

  dos_.setCurrentDir("c:\\DOS");
  EXPECT_EQ(dos_.CurrentDir(), "C:\\DOS");
  // Without a drive or a leading backslash the text is relative to C:\DOS.
  dos_.setCurrentDir("UTILS");
  EXPECT_EQ(dos_.CurrentDir(), "C:\\DOS\\UTILS");

  // The log is emptied so that the check below sees nothing but the empty assignment.
  fake_.ClearLog();
  dos_.setCurrentDir("");
  EXPECT_TRUE(fake_.Log().empty());

  dos_.setCurrentDir(std::string(100, 'x'));  // only 79 characters reach DOS
  // The buffer holds 80 bytes: the 79 kept characters and the closing zero.
  EXPECT_EQ(fake_.Log().back().bufferIn, [] {
    std::vector<uint8_t> expected(79, 'x');
    expected.push_back(0);
    return expected;
  }());
}

TEST_F(TDosTest, PathAndPromptFromTheEnvironment) {
  // PATHEXT comes first because it begins with PATH: a search that compared only the first letters
  // would return ".COM".
  ScopedFakeEnvironment env({"PATHEXT=.COM", "path=C:\\DOS", "PATH=C:\\SECOND", "PROMPT=$p$g"});
  EXPECT_EQ(dos_.Path(), "C:\\DOS");  // lower-case name matches; the first match wins
  EXPECT_EQ(dos_.Prompt(), "$p$g");
  dos_.setPath("X");  // accepted, changes nothing
  EXPECT_EQ(dos_.Path(), "C:\\DOS");

  ScopedFakeEnvironment none({"HOME=/home/u"});
  EXPECT_EQ(dos_.Prompt(), "");
  EXPECT_EQ(dos_.Path(), "");

  ScopedFakeEnvironment longPath({"PATH=" + std::string(300, 'p')});
  // The value is cut to 128 characters, with no error for the longer text.
  EXPECT_EQ(dos_.Path(), std::string(128, 'p'));
}

// Function 30h returns the major version in AL and the minor one in AH. 0x1406 has AL 6 and AH
// 14h, which is 20, hence "6.20"; a minor version of 0 is written as a single digit.
TEST_F(TDosTest, OSVersion) {
  for (auto [ax, text] : std::vector<std::pair<uint16_t, std::string>>{
           {0x0005, "5.0"}, {0x1406, "6.20"}, {0x1606, "6.22"}}) {
    fake_.On(0x30, [ax = ax](dos::Registers& r) { r.ax = ax; });
    EXPECT_EQ(dos_.OSVersion(), text);
  }
}

TEST_F(TDosTest, DiskAndFreeSpaceOfTheCurrentDrive) {
  // A DOS with function 36h only: bytes per cluster times clusters.
  fake_.On(0x36, [](dos::Registers& r) {
    // Drive number 0 stands for the current drive.
    EXPECT_EQ(r.dl(), 0);
    r.ax = 64;
    r.bx = 1000;
    r.cx = 512;
    r.dx = 0xFFFF;
  });
  // 64 sectors of 512 bytes make a cluster of 32768 bytes; 65535 such clusters are 2,147,450,880
  // bytes, the most this function can report with that cluster size.
  EXPECT_EQ(dos_.DiskSpace(), 32768LL * 0xFFFF);
  EXPECT_EQ(dos_.FreeSpace(), 32768LL * 1000);
  // FFFFh in AX is DOS's sign for an invalid drive, and both properties turn it into -1.
  fake_.On(0x36, [](dos::Registers& r) { r.ax = 0xFFFF; });
  EXPECT_EQ(dos_.DiskSpace(), -1);
  EXPECT_EQ(dos_.FreeSpace(), -1);

  // Where the machine answers the 64-bit request, a large disk shows its size.
  constexpr uint64_t kTb = uint64_t(1) << 40;
  // Entry 3 is drive C. The first figure comes back as the free space, the second as the size.
  fake_.SimulateDriveSpace({{3, dos::DiskSpace{kTb / 2, 4 * kTb, 4096}}});
  EXPECT_EQ(dos_.DiskSpace(), int64_t(4 * kTb));
  EXPECT_EQ(dos_.FreeSpace(), int64_t(kTb / 2));
}

// The handlers share two local flags, so a value written through one function is read back through
// another. 33h reads with AL 0 and writes with AL 1; the verify flag has separate functions, 2Eh
// to set and 54h to read.
TEST_F(TDosTest, CtrlBreakAndVerifyFlags) {
  bool ctrlBreak = false, verify = false;
  fake_.On(0x33, [&](dos::Registers& r) {
    if (r.al() == 0) r.setDl(ctrlBreak);
    if (r.al() == 1) ctrlBreak = r.dl() == 1;
  });
  fake_.On(0x54, [&](dos::Registers& r) { r.setAl(verify); });
  fake_.On(0x2E, [&](dos::Registers& r) { verify = r.al() == 1; });
  dos_.setCtrlBreak(true);
  dos_.setVerify(true);
  EXPECT_TRUE(ctrlBreak && verify);
  EXPECT_TRUE(dos_.CtrlBreak());
  EXPECT_TRUE(dos_.Verify());
  dos_.setCtrlBreak(false);
  dos_.setVerify(false);
  EXPECT_FALSE(dos_.CtrlBreak());
  EXPECT_FALSE(dos_.Verify());
}

TEST_F(TDosTest, ProgramStartGroupIsPlainFields) {
  EXPECT_FALSE(dos_.InvokeDos());
  EXPECT_EQ(dos_.Processor(), "");
  EXPECT_EQ(dos_.WindowStyle(), wsNormal);
  EXPECT_EQ(dos_.ShellResult(), 0);
  EXPECT_FALSE(dos_.OnPreShell);
  dos_.setProcessor(std::string(200, 'c'));
  dos_.setCommandLine(std::string(130, 'l'));
  dos_.setWindowStyle(wsMaximized);
  // Long texts are cut to 128 characters here as well.
  EXPECT_EQ(dos_.Processor().size(), 128u);
  EXPECT_EQ(dos_.CommandLine().size(), 128u);
  EXPECT_EQ(dos_.WindowStyle(), wsMaximized);
  EXPECT_TRUE(fake_.Log().empty());  // none of them asks DOS
}

// A sign goes before the dollar that marks hexadecimal digits, so "-$10" is -16.
TEST(ReadIntegerField, AcceptsTheIntegerForms) {
  struct Row {
    std::string text;
    int value;
  };
  for (const Row& row : std::vector<Row>{
           {"07", 7}, {"  42", 42}, {"-5", -5}, {"+9", 9}, {"$1f", 31}, {"-$10", -16}}) {
    EXPECT_EQ(ReadIntegerField(row.text), row.value) << row.text;
  }
  // Blanks are accepted in front of a number but not behind it, a sign or dollar needs digits
  // after it, and a number too large for an int is an error instead of wrapping round.
  for (const std::string bad : {"", " ", "-", "$", "7:", "1 ", "0x1F", "99999999999"}) {
    EXPECT_THROW(ReadIntegerField(bad), EConvertError) << bad;
  }
}
