// An INI file read once and written once: all changes reach the disk
// together or none does.
#include "platform/vcl/meminifile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/testing/failing_file_writes.h"
#include "platform/vcl/exceptions.h"
#include "support/env_guards.h"
#include "support/file_text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedConfigHome;

// Holds no TMemIniFile, because that class reads the file in its constructor: each test must first
// put the file in the state it wants and then build the object.
class MemIniFileTest : public ::testing::Test {
 protected:
  fs::path IniPath() const { return home_.windowsDirectory() / "Kalimo.ini"; }
  void WriteIni(const std::string& text) const { testing_support::WriteFileText(IniPath(), text); }
  std::string IniText() const { return testing_support::ReadFileText(IniPath()); }

  ScopedConfigHome home_;
};

TEST_F(MemIniFileTest, ReadsTheFileAsItWasWhenOpened) {
  WriteIni("[Cal]\nWidth=0x12C\nName=" + std::string(300, 'F') + "\n");
  const TMemIniFile ini("Kalimo.ini");
  // Replaces the file behind the open object. The reads below still see the old text, where 0x12C
  // is 300.
  WriteIni("[Cal]\nWidth=1\n");
  EXPECT_EQ(ini.ReadInteger("cal", "WIDTH", -1), 300);
  EXPECT_EQ(ini.ReadString("Cal", "Name", "Error"), std::string(255, 'F'));
  EXPECT_EQ(ini.ReadInteger("Cal", "Height", -1), -1);
  EXPECT_EQ(ini.ReadString("Font", "Name", "Error"), "Error");
}

TEST_F(MemIniFileTest, ChangesReachTheDiskTogetherAtUpdateFile) {
  WriteIni("; mine\r\n[Cal]\r\nWidth = 100\r\n[Other]\r\nKey=1\r\n");
  TMemIniFile ini("Kalimo.ini");
  ini.WriteInteger("Cal", "Width", 250);
  ini.WriteInteger("Cal", "Lang", 24);
  ini.WriteString("Font", "Name", "Arial");
  // Before UpdateFile the disk is untouched, while reads through the object already return the new
  // values.
  EXPECT_EQ(IniText(), "; mine\r\n[Cal]\r\nWidth = 100\r\n[Other]\r\nKey=1\r\n");
  EXPECT_EQ(ini.ReadInteger("Cal", "Lang", -1), 24);
  ini.UpdateFile();
  // The update edits the text rather than rebuilding it: the comment, the blanks around "=" and
  // the CRLF line ends survive. Lang goes to the end of its own section, ahead of [Other], and the
  // new section follows a blank line.
  EXPECT_EQ(IniText(),
            "; mine\r\n[Cal]\r\nWidth = 250\r\nLang=24\r\n[Other]\r\nKey=1\r\n\r\n[Font]\r\n"
            "Name=Arial\r\n");
}

TEST_F(MemIniFileTest, ARefusedUpdateRaisesUnableToWriteAndChangesNothing) {
  WriteIni("[Cal]\nWidth=100\n");
  TMemIniFile ini("Kalimo.ini");
  ini.WriteInteger("Cal", "Width", 250);
  // A line break in a value would split the entry in two, so it is refused at the call, before the
  // failing disk is put in place. The pending Width change remains for UpdateFile.
  EXPECT_THROW(ini.WriteString("Font", "Name", "two\nlines"), EInOutError);
  FailingFileWrites full;
  full.writeError = ENOSPC;
  const host::ScopedFileWriteCalls use(full);
  try {
    ini.UpdateFile();
    FAIL() << "no exception";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Message(), "Unable to write to Kalimo.ini");
  }
  // The write failed with a full disk, yet the old text is complete: neither cut short nor partly
  // replaced.
  EXPECT_EQ(IniText(), "[Cal]\nWidth=100\n");
}

TEST_F(MemIniFileTest, AnUpdateThatChangesNoValueWritesNothing) {
  // The trailing blank after 250 and the quotes around Arial are not part of the values, so
  // writing 250 and Arial counts as no change.
  const std::string old = "[Cal]\r\nWidth = 250 \r\n[Font]\r\nName='Arial'\r\n";
  WriteIni(old);
  FailingFileWrites readOnly;
  readOnly.openError = EROFS;
  const host::ScopedFileWriteCalls use(readOnly);
  TMemIniFile ini("Kalimo.ini");
  ini.WriteInteger("Cal", "Width", 250);
  ini.WriteString("font", "name", "Arial");
  EXPECT_NO_THROW(ini.UpdateFile());
  // Not even an attempt to open the file for writing was made; one would have failed with EROFS.
  EXPECT_EQ(readOnly.opens, 0);
  // Names that would forge a section or a comment are refused at once.
  EXPECT_THROW(ini.WriteString("Cal", " [x", "]"), EInOutError);
  EXPECT_THROW(ini.WriteString("Cal", " ;x", "1"), EInOutError);
  // The refused names left no pending change either.
  EXPECT_NO_THROW(ini.UpdateFile());
  EXPECT_EQ(IniText(), old);
}

TEST_F(MemIniFileTest, AFileThatCouldNotBeReadIsNeverWrittenOver) {
  // A folder in the file's place makes reading fail in a way that differs from a missing file.
  // Reads give defaults, but saving must throw, since the real contents are unknown.
  fs::create_directories(IniPath());
  TMemIniFile ini("Kalimo.ini");
  EXPECT_EQ(ini.ReadInteger("Cal", "Width", -1), -1);
  ini.WriteInteger("Cal", "Width", 250);
  EXPECT_THROW(ini.UpdateFile(), EInOutError);
  EXPECT_TRUE(fs::is_directory(IniPath()));
}

TEST_F(MemIniFileTest, AFailedFirstSaveLeavesNoSettingsFolderBehind) {
  FailingFileWrites readOnly;
  readOnly.openError = EROFS;
  const host::ScopedFileWriteCalls use(readOnly);
  TMemIniFile ini("Kalimo.ini");
  ini.WriteInteger("Cal", "Width", 250);
  EXPECT_THROW(ini.UpdateFile(), EInOutError);
  // The folder did not exist before the save, so the failed save must not leave an empty one.
  EXPECT_FALSE(fs::exists(home_.windowsDirectory()));
}

}  // namespace
