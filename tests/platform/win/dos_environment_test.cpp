/*
 * Checks the environment block handed to DOS-style callers and the OEM/ANSI text conversion. A
 * fake environment stands in for the process's own, while drive letters come from the machine's
 * current drive table.
 */
#include "platform/win/dos_environment.h"

#include <gtest/gtest.h>

#include "platform/dos/drive_letters.h"
#include "platform/testing/fake_process_environment.h"
#include "platform/win/oem_ansi.h"

using namespace std::string_literals;

TEST(GetDOSEnvironment, IsABlockOfZeroTerminatedEntries) {
  ScopedFakeEnvironment env({"HOME=/home/u", "path=C:\\DOS", "PROMPT=$p$g", "EMPTY="});
  // The s suffix keeps the embedded zeros; a plain literal would end at the first.
  EXPECT_EQ(win::GetDOSEnvironment(), "HOME=/home/u\0path=C:\\DOS\0PROMPT=$p$g\0EMPTY=\0\0"s);
  ScopedFakeEnvironment none({});
  EXPECT_EQ(win::GetDOSEnvironment(), "\0\0"s);
}

TEST(GetDOSEnvironment, PathEntriesBecomeDrivePaths) {
  const dos::DriveTable table = dos::CurrentDriveTable();
  // Looked up, since the letter depends on the machine.
  const auto usrBin = dos::LocatePath(table, "/usr/bin", true);
  ASSERT_TRUE(usrBin);
  // /proc has no letter; a relative entry and an empty one stay as they are.
  ScopedFakeEnvironment env({"PATH=/usr/bin:/proc/self:bin::/"});
  EXPECT_EQ(win::GetDOSEnvironment(),
            "PATH=" + dos::DosPathText(*usrBin) + ";/proc/self;bin;.;C:\\" + "\0\0"s);
}

TEST(OemToAnsi, KeepsUtf8AndMakesInvalidBytesReadable) {
  EXPECT_EQ(win::OemToAnsi("C:\\Übung\\März"), "C:\\Übung\\März");
  EXPECT_EQ(win::AnsiToOem("C:\\Übung"), "C:\\Übung");
  // A lone E9 byte is not valid UTF-8, so U+FFFD replaces it.
  EXPECT_EQ(win::OemToAnsi("C:\\caf\xE9"), "C:\\caf\uFFFD");  // Latin-1 byte in a name
  EXPECT_EQ(win::OemToAnsi(""), "");
}
