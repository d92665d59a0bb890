#include "platform/win/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/env_guards.h"
#include "support/file_text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedConfigHome;
using testing_support::ScopedEnvVar;
using testing_support::ScopedLocale;
using testing_support::TempDir;

std::string ReadFile(const fs::path& path) { return testing_support::ReadFileText(path); }

void WriteFile(const fs::path& path, const std::string& text) {
  testing_support::WriteFileText(path, text);
}

class ProfileTest : public ::testing::Test {
 protected:
  fs::path IniPath() const { return home_.windowsDirectory() / "Kalimo.ini"; }
  void WriteIni(const std::string& text) const { WriteFile(IniPath(), text); }
  std::string Read(const std::string& section, const std::string& key) const {
    return win::GetPrivateProfileString(section, key, "<default>", "Kalimo.ini");
  }
  bool Write(const std::string& section, const std::string& key, const std::string& value) const {
    return win::WritePrivateProfileString(section, key, value, "Kalimo.ini");
  }

  ScopedConfigHome home_;
  ScopedLocale locale_{"C"};
};

TEST_F(ProfileTest, WindowsDirectoryFollowsXdgConfigHomeAndElseHome) {
  EXPECT_EQ(win::WindowsDirectory(), (home_.configHome() / "kalimo").string());
  EXPECT_EQ(win::ProfilePath("Kalimo.ini"), IniPath().string());
  EXPECT_EQ(win::ProfilePath("/etc/other.ini"), "/etc/other.ini");

  TempDir home;
  ScopedEnvVar homeVar("HOME", home.path().string());
  for (const char* ignored : {"", "relative/dir"}) {
    ScopedEnvVar xdg("XDG_CONFIG_HOME", std::string(ignored));
    EXPECT_EQ(win::WindowsDirectory(), (home.path() / ".config" / "kalimo").string());
  }
}

TEST_F(ProfileTest, ReadsIgnoringCaseAndSurroundingBlanks) {
  WriteIni("[Cal]\r\n  width =  640  \r\nLang=24\r\n[Font]\nName = Liberation Sans\n");
  EXPECT_EQ(Read("CAL", "Width"), "640");
  EXPECT_EQ(Read("cal", "LANG"), "24");
  EXPECT_EQ(Read("Font", "name"), "Liberation Sans");
  EXPECT_EQ(win::GetPrivateProfileInt("Cal", "Width", -1, "kalimo.INI"), 640);
}

TEST_F(ProfileTest, FileNameMatchesWithoutRegardToCase) {
  WriteFile(home_.windowsDirectory() / "kalimo.ini", "[Cal]\nWidth=7\n");
  EXPECT_EQ(Read("Cal", "Width"), "7");
  ASSERT_TRUE(Write("Cal", "Width", "8"));
  EXPECT_EQ(ReadFile(home_.windowsDirectory() / "kalimo.ini"), "[Cal]\nWidth=8\n");
  EXPECT_FALSE(fs::exists(IniPath()));
}

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(Read("Cal", "Width"), "<default>");
  EXPECT_FALSE(fs::exists(home_.windowsDirectory())) << "reading must not create the directory";
  WriteIni("[Cal]\nWidth=1\n");
  EXPECT_EQ(Read("Form", "Width"), "<default>");
  EXPECT_EQ(Read("Cal", "Height"), "<default>");
  EXPECT_EQ(win::GetPrivateProfileInt("Cal", "Height", -1, "Kalimo.ini"), -1);
}

TEST_F(ProfileTest, GarbageLinesAreSkipped) {
  WriteIni(
      "Orphan=before any section\n"
      "\x01\x02 binary junk\n"
      "[Broken\n"
      "no equals sign here\n"
      "=value without key\n"
      "[Cal]\n"
      "; Width=3 is only a comment\n"
      "[[odd]]\n"
      "[Cal]\n"
      "Width=5\n"
      "Width=6\n");
  EXPECT_EQ(Read("Cal", "Width"), "5") << "the first of two keys counts";
  EXPECT_EQ(Read("Cal", "Orphan"), "<default>");
  EXPECT_EQ(Read("Broken", "no equals sign here"), "<default>");
}

TEST_F(ProfileTest, VeryLongValuesReadAndWriteWhole) {
  const std::string longValue(200000, 'v');
  WriteIni("[Font]\nName=" + longValue + "\n");
  EXPECT_EQ(Read("Font", "Name"), longValue);
  ASSERT_TRUE(Write("Font", "Size", longValue + "w"));
  EXPECT_EQ(Read("Font", "Size"), longValue + "w");
}

TEST_F(ProfileTest, IntegersAreTheLeadingDigitsWithOptionalSign) {
  struct Row {
    const char* stored;
    int expected;
  };
  const Row rows[] = {{"42", 42},
                      {"-6", -6},
                      {"+3", 3},
                      {"12abc", 12},
                      {"0x10", 0},
                      {"abc", -1},
                      {"", -1},
                      {"- 5", -1},
                      {"99999999999", INT_MAX},
                      {"-99999999999", INT_MIN}};
  for (const Row& row : rows) {
    WriteIni(std::string("[S]\nK=") + row.stored + "\n");
    EXPECT_EQ(win::GetPrivateProfileInt("S", "K", -1, "Kalimo.ini"), row.expected)
        << "stored: " << row.stored;
  }
}

TEST_F(ProfileTest, FirstWritesCreateDirectoryFileSectionsAndKeysInOrder) {
  ASSERT_TRUE(Write("Color", "Cal", "-6"));
  ASSERT_TRUE(Write("Color", "Back", "12632256"));
  ASSERT_TRUE(Write("Cal", "Height", "161"));
  ASSERT_TRUE(Write("Cal", "Width", "250"));
  EXPECT_EQ(ReadFile(IniPath()),
            "[Color]\nCal=-6\nBack=12632256\n\n[Cal]\nHeight=161\nWidth=250\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(home_.windowsDirectory()), {}), 1)
      << "no temporary file may be left beside it";
}

TEST_F(ProfileTest, WritesKeepEveryOtherLineCommentAndLineEnding) {
  WriteIni(
      "; Kalimo settings\r\n"
      "[Cal]\r\n"
      "Width = 100\r\n"
      "; trailing comment of Cal\r\n"
      "Height=50\r\n"
      "\r\n"
      "; about the next section\r\n"
      "[Form]\r\n"
      "Left=3\r\n");
  ASSERT_TRUE(Write("cal", "WIDTH", "200"));
  ASSERT_TRUE(Write("Cal", "Lang", "24"));
  ASSERT_TRUE(Write("Pie", "Color", "65535"));
  EXPECT_EQ(ReadFile(IniPath()),
            "; Kalimo settings\r\n"
            "[Cal]\r\n"
            "Width = 200\r\n"
            "; trailing comment of Cal\r\n"
            "Height=50\r\n"
            "Lang=24\r\n"
            "\r\n"
            "; about the next section\r\n"
            "[Form]\r\n"
            "Left=3\r\n"
            "\r\n"
            "[Pie]\r\n"
            "Color=65535\r\n");
}

TEST_F(ProfileTest, AppendingAfterAnUnterminatedLastLineEndsThatLineFirst) {
  WriteIni("\xEF\xBB\xBF[Cal]\nWidth=1");
  ASSERT_TRUE(Write("Cal", "Height", "2"));
  EXPECT_EQ(ReadFile(IniPath()), "\xEF\xBB\xBF[Cal]\nWidth=1\nHeight=2\n");
  ASSERT_TRUE(Write("Cal", "Height", ""));
  EXPECT_EQ(Read("Cal", "Height"), "");

  // A carriage return that ends it stays part of its value.
  WriteIni("[Cal]\nWidth=1\r");
  ASSERT_TRUE(Write("Cal", "Height", "2"));
  EXPECT_EQ(Read("Cal", "Width"), "1\r");
}

TEST_F(ProfileTest, FailedWriteReturnsFalseAndLeavesTheFileAlone) {
  WriteIni("[Cal]\nWidth=1\n");
  EXPECT_FALSE(Write("Cal", "Width", "2\n[Evil]\nKey=1")) << "a line break would forge lines";
  EXPECT_FALSE(Write("Cal", "", "2"));
  EXPECT_FALSE(Write("Cal]", "Width", "2"));
  EXPECT_EQ(ReadFile(IniPath()), "[Cal]\nWidth=1\n");

  if (::geteuid() != 0) {  // root writes anywhere
    fs::permissions(IniPath(), fs::perms::owner_read);
    EXPECT_FALSE(Write("Cal", "Width", "2"));
    fs::permissions(home_.windowsDirectory(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(Write("Cal", "Height", "2"));
    fs::permissions(home_.windowsDirectory(), fs::perms::owner_all);
    EXPECT_EQ(ReadFile(IniPath()), "[Cal]\nWidth=1\n");
  }
}

TEST_F(ProfileTest, FailedWriteWhenTheWindowsDirectoryCannotBeMade) {
  // A regular file where the configuration folder should be defeats even root.
  TempDir dir;
  WriteFile(dir.path() / "not-a-folder", "x");
  ScopedEnvVar xdg("XDG_CONFIG_HOME", (dir.path() / "not-a-folder").string());
  EXPECT_FALSE(Write("Cal", "Width", "1"));
  EXPECT_EQ(Read("Cal", "Width"), "<default>");
}

TEST_F(ProfileTest, ReplacingKeepsTheFilesPermissions) {
  WriteIni("[Cal]\nWidth=1\n");
  fs::permissions(IniPath(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(Write("Cal", "Width", "2"));
  EXPECT_EQ(fs::status(IniPath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
