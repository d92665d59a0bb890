/*
 * Checks TIniFile against a real file in a temporary configuration folder. Tests either write raw
 * text and read it back through the typed readers, or write through the class and compare the
 * file's exact text. Reads and writes go to the disk at the time of the call, so a test may change
 * the file or the folder after the object is built.
 */
#include "platform/vcl/inifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/vcl/exceptions.h"
#include "support/env_guards.h"
#include "support/file_text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedConfigHome;
using testing_support::ScopedEnvVar;
using testing_support::TempDir;

class IniFileTest : public ::testing::Test {
 protected:
  fs::path IniPath() const { return home_.windowsDirectory() / "Kalimo.ini"; }
  void WriteIni(const std::string& text) const { testing_support::WriteFileText(IniPath(), text); }
  std::string IniText() const { return testing_support::ReadFileText(IniPath()); }

  // Declared before ini_, so the temporary folder is in place first and is removed last.
  ScopedConfigHome home_;
  TIniFile ini_{"Kalimo.ini"};
};

// The whole text must be a number: "12abc" and "0x" give the default. 2147483648 is one above the
// largest int, and 0x100000000 needs 33 bits, so both give the default too.
TEST_F(IniFileTest, ReadIntegerTakesDecimalOrHexAndElseTheDefault) {
  struct Row {
    const char* stored;
    int expected;
  };
  const Row rows[] = {
      {"640", 640},       {"-6", -6},     {"+7", 7},          {"0x10", 16},
      {"0X1f", 31},       {"-0x10", -16}, {"0xFFFFFFFF", -1}, {"2147483647", 2147483647},
      {"", -1},           {"abc", -1},    {"12abc", -1},      {"0x", -1},
      {"0x1G", -1},       {"--5", -1},    {"1 2", -1},        {"2147483648", -1},
      {"0x100000000", -1}};
  for (const Row& row : rows) {
    WriteIni(std::string("[Cal]\nWidth=") + row.stored + "\n");
    EXPECT_EQ(ini_.ReadInteger("Cal", "Width", -1), row.expected) << "stored: " << row.stored;
  }
}

TEST_F(IniFileTest, ReadsDefaultsFromAMissingFileWithoutCreatingIt) {
  EXPECT_EQ(ini_.ReadInteger("Cal", "Width", -1), -1);
  EXPECT_EQ(ini_.ReadString("Font", "Name", "Error"), "Error");
  // Trailing blanks are cut from the default as well; the leading one stays.
  EXPECT_EQ(ini_.ReadString("Font", "Name", " Error \t "), " Error");
  EXPECT_TRUE(ini_.ReadBool("Any", "Flag", true));
  EXPECT_FALSE(fs::exists(home_.windowsDirectory()));
}

TEST_F(IniFileTest, ReadStringIsCutTo255Characters) {
  const std::string face(300, 'F');
  WriteIni("[Font]\nName=" + face + "\n");
  // Section and key are found regardless of case.
  EXPECT_EQ(ini_.ReadString("font", "NAME", "Error"), face.substr(0, 255));
}

TEST_F(IniFileTest, WritesRoundTripInWriteOrder) {
  ini_.WriteInteger("Color", "Cal", -6);
  ini_.WriteInteger("Color", "Back", 12632256);
  ini_.WriteString("Font", "Name", "Arial");
  ini_.WriteBool("Font", "Bold", true);
  // Writing an existing key replaces its value in place, so Cal stays ahead of Back.
  ini_.WriteInteger("Color", "Cal", -9);
  EXPECT_EQ(IniText(), "[Color]\nCal=-9\nBack=12632256\n\n[Font]\nName=Arial\nBold=1\n");
  EXPECT_EQ(ini_.ReadInteger("Color", "Back", -1), 12632256);
  EXPECT_EQ(ini_.ReadString("Font", "Name", "Error"), "Arial");
  EXPECT_TRUE(ini_.ReadBool("Font", "Bold", false));
}

TEST_F(IniFileTest, ARefusedWriteRaisesUnableToWriteWithTheFileName) {
  TempDir dir;
  std::ofstream(dir.path() / "file") << "x";
  // A regular file stands where the configuration folder should be, so no folder can be made
  // beneath it. ini_ already exists, which shows that the path is looked up again on writing.
  ScopedEnvVar xdg("XDG_CONFIG_HOME", (dir.path() / "file").string());
  try {
    ini_.WriteInteger("Cal", "Width", 250);
    FAIL() << "no exception";
  } catch (const EInOutError& error) {
    // The message carries the name given to the constructor, not the full path.
    EXPECT_EQ(error.Message(), "Unable to write to Kalimo.ini");
  }
  EXPECT_THROW(ini_.WriteString("Font", "Name", "Arial"), EInOutError);
}

}  // namespace
