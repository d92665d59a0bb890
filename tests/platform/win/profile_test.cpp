/*
 * Seeds INI files in the configuration home the fixture sets up, reads and changes them through
 * the win profile functions, and compares the result with the exact bytes on disk. The fixture's
 * helpers fix the file name and the default, so a test body shows mainly names and values. Paths
 * follow the environment at the time of the call, which is why a test that redirects HOME or
 * XDG_CONFIG_HOME keeps its guard alive until its last read or write. Refused writes are checked
 * twice: by the false result and by the file being unchanged.
 */
#include "platform/win/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/linux/file_write_calls.h"
#include "platform/testing/failing_file_writes.h"
#include "platform/win/profile_file.h"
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

// googletest builds a new fixture for each test, so the configuration home and the locale are set
// up before a test body runs and undone after it.
class ProfileTest : public ::testing::Test {
 protected:
  fs::path IniPath() const { return home_.windowsDirectory() / "Kalimo.ini"; }
  void WriteIni(const std::string& text) const { WriteFile(IniPath(), text); }
  // The default is a text that no file here stores, so a missing key cannot be mistaken for one
  // stored empty, which reads as "".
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

  // HOME points to a folder of the test's own, so the fallback below is compared with a known path
  // and not with the real home of whoever runs the test.
  TempDir home;
  ScopedEnvVar homeVar("HOME", home.path().string());
  // An empty or a relative XDG_CONFIG_HOME counts as not set, and the directory becomes
  // .config/kalimo under HOME. Only an absolute path, as in the fixture, is taken.
  for (const char* ignored : {"", "relative/dir"}) {
    ScopedEnvVar xdg("XDG_CONFIG_HOME", std::string(ignored));
    EXPECT_EQ(win::WindowsDirectory(), (home.path() / ".config" / "kalimo").string());
  }
}

TEST_F(ProfileTest, ReadsIgnoringCaseAndSurroundingBlanks) {
  // The line "  width =  640  \r\n" loses its indent, the blanks on both sides of "=", and the
  // trailing blanks with the CR, which leaves the key "width" and the value "640". The blank
  // inside "Liberation Sans" stays. The file mixes CR LF and LF line ends on purpose.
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
  // A write under the other spelling must change the file that was found. On a case-sensitive file
  // system a second file, Kalimo.ini, would otherwise appear beside it, and which of the two is
  // read would become a matter of chance.
  EXPECT_FALSE(fs::exists(IniPath()));
}

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(Read("Cal", "Width"), "<default>");
  EXPECT_FALSE(fs::exists(home_.windowsDirectory())) << "reading must not create the directory";
  // From here on the file exists, so the next reads miss at the section and then at the key, and
  // not already at the file.
  WriteIni("[Cal]\nWidth=1\n");
  EXPECT_EQ(Read("Form", "Width"), "<default>");
  EXPECT_EQ(Read("Cal", "Height"), "<default>");
  EXPECT_EQ(win::GetPrivateProfileInt("Cal", "Height", -1, "Kalimo.ini"), -1);
}

TEST_F(ProfileTest, GarbageLinesAreSkipped) {
  // A key above the first header belongs to no section, and "[Broken" without its closing bracket
  // opens none. The first [Cal] has only a comment line before "[[odd]]", so Width has to be found
  // under the second [Cal], where 5 stands before 6.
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
  // The second value is one character longer and ends in "w", so reading Size cannot pass by
  // returning the text of Name.
  ASSERT_TRUE(Write("Font", "Size", longValue + "w"));
  EXPECT_EQ(Read("Font", "Size"), longValue + "w");
}

TEST_F(ProfileTest, IntegersAreTheLeadingDigitsWithOptionalSign) {
  struct Row {
    const char* stored;
    int expected;
  };
  // The value is read up to the first character that is not a digit: "12abc" gives 12 and "0x10"
  // stops at the x with 0. Where no digit follows the optional sign directly, as in "- 5", the
  // caller's default of -1 comes back. Numbers beyond the range of int are held at INT_MAX or
  // INT_MIN and do not wrap.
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
  // Sections and keys stand in the order of the calls, not sorted. The blank line is put before a
  // section added to a file that has text already, so none stands above [Color].
  EXPECT_EQ(ReadFile(IniPath()),
            "[Color]\nCal=-6\nBack=12632256\n\n[Cal]\nHeight=161\nWidth=250\n");
  // The default-constructed iterator is the end of the listing, so the distance is the number of
  // entries in the directory: the INI file and nothing else.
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
  // The key is found without regard to case, and only its value is replaced. The file's own
  // spelling and the blanks around "=" stay, so the line becomes "Width = 200" and not
  // "WIDTH=200".
  ASSERT_TRUE(Write("cal", "WIDTH", "200"));
  // A new key goes right after Height=50, the last key of [Cal]. Put directly before [Form], it
  // would come between that header and the comment that introduces it.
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
  // The text starts with a UTF-8 byte order mark, which must neither hide the [Cal] header nor get
  // lost in the write. Without a line end added after "Width=1", the new key would run into it as
  // "Width=1Height=2".
  WriteIni("\xEF\xBB\xBF[Cal]\nWidth=1");
  ASSERT_TRUE(Write("Cal", "Height", "2"));
  EXPECT_EQ(ReadFile(IniPath()), "\xEF\xBB\xBF[Cal]\nWidth=1\nHeight=2\n");
  // An empty value is stored as a key with nothing after "=". It does not remove the key, so the
  // read gives "" and not the default.
  ASSERT_TRUE(Write("Cal", "Height", ""));
  EXPECT_EQ(Read("Cal", "Height"), "");
}

// Files as other editors and systems leave them, read and written the way the
// old system's profile functions did.
TEST_F(ProfileTest, ReadsAsTheOldSystemDid) {
  // Each row is a whole file, one lookup and its result. Only a matching pair of quotes is taken
  // off, and only once: ""v"" reads as "v" with its quotes. A default loses trailing blanks but
  // keeps leading ones. In the two forged rows the name without its blanks equals the text before
  // "=" on a header or comment line, "[x" or ";x", and must still find nothing.
  const struct {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    const char* defaultValue;
    const char* expected;
  } rows[] = {
      {"CR-only file", "[Cal]\rWidth=250\rLang=24\r", "Cal", "Lang", "", "24"},
      {"CR-only last key", "[Cal]\rWidth=250\r", "Cal", "Width", "", "250"},
      {"lone CR after CRLF lines", "[A]\r\nx=1\r\n[Cal]\rWidth=250\r", "Cal", "Width", "", "250"},
      {"LF CR is two line ends", "[Cal]\n\rWidth=250\n", "Cal", "Width", "", "250"},
      {"double quotes", "[intl]\nsTime=\":\"\n", "intl", "sTime", "", ":"},
      {"single quotes keep inner blanks", "[S]\nk=' x '\n", "S", "k", "", " x "},
      {"quotes inside blanks", "[S]\nk =  \"v\"  \n", "S", "k", "", "v"},
      {"one pair only", "[S]\nk=\"\"v\"\"\n", "S", "k", "", "\"v\""},
      {"empty quotes", "[S]\nk=''\n", "S", "k", "d", ""},
      {"a lone quote", "[S]\nk=\"\n", "S", "k", "", "\""},
      {"quotes that differ", "[S]\nk=\"v'\n", "S", "k", "", "\"v'"},
      {"quote at one end", "[S]\nk=\"v\n", "S", "k", "", "\"v"},
      {"default without trailing blanks", "", "S", "k", "  dflt \t ", "  dflt"},
      {"blank default", "[S]\n", "S", "k", "   ", ""},
      {"key named with blanks", "[S]\nk=1\n", " S ", " k\t", "", "1"},
      {"forged section key", "[S]\n[x=]\n", "S", " [x", "none", "none"},
      {"forged comment key", "[S]\n;x=1\n", "S", " ;x", "none", "none"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteIni(row.file);
    EXPECT_EQ(win::GetPrivateProfileString(row.section, row.key, row.defaultValue, "Kalimo.ini"),
              row.expected);
  }
  WriteIni("[Cal]\rWidth=250\r");
  EXPECT_EQ(win::GetPrivateProfileInt("Cal", "Width", -1, "Kalimo.ini"), 250);
}

TEST_F(ProfileTest, WritesKeepTheFilesOwnLineEndsWhateverTheyAre) {
  // In the last row Lang is inserted between "Width=1\r\n" and an empty line that is just "\n".
  // The first line's ending is CR, but a CR there would join that "\n" into one CR LF and the
  // empty line would vanish, so the new line ends in LF. For the same reason the blank line before
  // [Pie] is a CR wherever the file ends in a lone CR.
  const struct {
    const char* name;
    std::string file;
    std::string expected;
  } rows[] = {
      {"CR only", "[Cal]\rWidth=1\r[Form]\rLeft=3\r",
       "[Cal]\rWidth=2\rLang=24\r[Form]\rLeft=3\r\r[Pie]\rColor=5\r"},
      {"CRLF", "[Cal]\r\nWidth=1\r\n", "[Cal]\r\nWidth=2\r\nLang=24\r\n\r\n[Pie]\r\nColor=5\r\n"},
      // Each line keeps its own ending; new ones take the first line's.
      {"mixed", "[Cal]\nWidth=1\r\n[Form]\rLeft=3\r",
       "[Cal]\nWidth=2\r\nLang=24\n[Form]\rLeft=3\r\r[Pie]\nColor=5\n"},
      // A line feed after a lone CR of the file, or of ours, would make one
      // CR LF of two line ends.
      {"LF file ending in a lone CR", "[Cal]\nWidth=1\n[Form]\nLeft=3\r",
       "[Cal]\nWidth=2\nLang=24\n[Form]\nLeft=3\r\r[Pie]\nColor=5\n"},
      {"CR file with an empty LF line", "[Cal]\rWidth=1\r\n\n[Form]\r",
       "[Cal]\rWidth=2\r\nLang=24\r\n\n[Form]\r\r[Pie]\rColor=5\r"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteIni(row.file);
    // If a lookup missed a key or section added in the first round, the second would add it again
    // and the comparison below would fail.
    for (int round = 0; round < 2; ++round) {  // the second round finds every key
      ASSERT_TRUE(Write("Cal", "Width", "2"));
      ASSERT_TRUE(Write("Cal", "Lang", "24"));
      ASSERT_TRUE(Write("Pie", "Color", "5"));
    }
    EXPECT_EQ(ReadFile(IniPath()), row.expected);
    EXPECT_EQ(Read("Pie", "Color"), "5");
    EXPECT_EQ(Read("Cal", "Lang"), "24");
  }
}

TEST_F(ProfileTest, NamesThatWouldChangeTheFilesStructureAreRefused) {
  const std::string old = "[Cal]\nWidth=1\n";
  // Each name would come back as something else once written: " [x" with the value "]" makes the
  // line "[x=]", a section header, and "\t;x" a comment. A "=" would end the key early, a CR or LF
  // would split the line, and "]" would end the section name too soon. A blank name leaves nothing
  // to look up.
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } refused[] = {
      {"Cal", " [x", "]"}, {"Cal", "\t;x", "1"},   {"Cal", " ", "1"},
      {"Cal", "a=b", "1"}, {"Cal", "a\rb", "1"},   {"Cal", "a\nb", "1"},
      {" ", "Width", "1"}, {"Cal]", "Width", "1"}, {"C\ral", "Width", "1"},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(std::string(row.section) + "/" + row.key);
    // The file is written anew for each row, so a row that is wrongly accepted cannot spoil the
    // rows after it.
    WriteIni(old);
    EXPECT_FALSE(Write(row.section, row.key, row.value));
    EXPECT_EQ(ReadFile(IniPath()), old);
    // What cannot be written is in no file: a read gives the default.
    EXPECT_EQ(Read(row.section, row.key), "<default>");
  }
  // A line end inside a value would start a new line, here one that opens a section [Evil]. The
  // file still holds the old text from the last row above.
  for (const char* value : {"2\r[Evil]", "2\n[Evil]\nKey=1"}) {
    EXPECT_FALSE(Write("Cal", "Width", value));
    EXPECT_EQ(ReadFile(IniPath()), old);
  }
  // A name with blanks around it is the name without them.
  ASSERT_TRUE(Write(" Cal ", "  Width\t", "3"));
  EXPECT_EQ(ReadFile(IniPath()), "[Cal]\nWidth=3\n");
}

TEST_F(ProfileTest, AWriteOfTheValueAKeyReadsAsWritesNothing) {
  const std::string old = "[Cal]\r\nWidth = 250  \r\n[Font]\r\nName=\"Arial\"\r\n";
  WriteIni(old);
  FailingFileWrites readOnly;
  // Opening a file for writing now fails as on a read-only file system, so a write can succeed
  // only if it never gets that far.
  readOnly.openError = EROFS;
  const host::ScopedFileWriteCalls use(readOnly);
  // The new value is compared with the stored one as both would be read: " 250" loses its blank
  // and 'Arial' its quotes, so the four calls find nothing to change. The blanks and double quotes
  // in the file therefore stay as they are.
  EXPECT_TRUE(Write("Cal", "Width", "250"));
  EXPECT_TRUE(Write("Cal", "Width", " 250"));
  EXPECT_TRUE(Write("font", "NAME", "Arial"));
  EXPECT_TRUE(Write("Font", "Name", "'Arial'"));
  EXPECT_EQ(readOnly.opens, 0);
  // The counterpart: a value that really differs needs the file opened, and so it fails.
  EXPECT_FALSE(Write("Cal", "Width", "251"));
  EXPECT_EQ(ReadFile(IniPath()), old);
}

TEST_F(ProfileTest, AFileTooLargeForAProfileIsUnreadableAtOnceAndNeverWritten) {
  WriteIni("[Cal]\nWidth=250\n");
  fs::resize_file(IniPath(), win::kMaxProfileFileBytes + 1);  // sparse: no disk taken
  // The first 16 bytes are still a good profile, followed by zero bytes, yet nothing of it is
  // read: the size alone decides.
  EXPECT_EQ(Read("Cal", "Width"), "<default>");
  EXPECT_FALSE(Write("Cal", "Width", "1"));
  EXPECT_EQ(fs::file_size(IniPath()), win::kMaxProfileFileBytes + 1);

  // One of the largest size a profile may have is read, and written.
  fs::resize_file(IniPath(), win::kMaxProfileFileBytes);
  EXPECT_EQ(Read("Cal", "Width"), "250");
  // The limit itself is allowed. The new value is two characters shorter than the old one, so the
  // changed text stays within the limit too.
  EXPECT_TRUE(Write("Cal", "Width", "1"));
  EXPECT_EQ(Read("Cal", "Width"), "1");
}

TEST_F(ProfileTest, ADanglingLinkIsWrittenThroughToTheFileItNames) {
  TempDir dotfiles;
  fs::create_directories(home_.windowsDirectory());
  // The link's folder exists but its target does not. A read treats this as a missing file, while
  // a write has to create the target. Renaming a new file over the link's own path would replace
  // the link and leave the other folder empty.
  fs::create_symlink(dotfiles.path() / "Kalimo.ini", IniPath());
  EXPECT_EQ(Read("Cal", "Width"), "<default>");
  ASSERT_TRUE(Write("Cal", "Width", "250"));
  EXPECT_TRUE(fs::is_symlink(IniPath()));
  EXPECT_EQ(ReadFile(dotfiles.path() / "Kalimo.ini"), "[Cal]\nWidth=250\n");
  EXPECT_EQ(Read("Cal", "Width"), "250");
}

TEST_F(ProfileTest, FailedWriteReturnsFalseAndLeavesTheFileAlone) {
  // Permission bits do not stop root, so the writes below would succeed and the test would fail
  // for no reason.
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes anywhere";
  }
  WriteIni("[Cal]\nWidth=1\n");
  // The directory can still be written here, so replacing the file by a rename would be possible.
  // The file's own read-only mode must be respected all the same.
  fs::permissions(IniPath(), fs::perms::owner_read);
  EXPECT_FALSE(Write("Cal", "Width", "2"));
  fs::permissions(home_.windowsDirectory(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(Write("Cal", "Height", "2"));
  // Write permission on the directory has to come back, or the files in it could not be removed
  // after the test.
  fs::permissions(home_.windowsDirectory(), fs::perms::owner_all);
  EXPECT_EQ(ReadFile(IniPath()), "[Cal]\nWidth=1\n");
}

TEST_F(ProfileTest, FailedWriteWhenTheWindowsDirectoryCannotBeMade) {
  // A regular file where the configuration folder should be defeats even root.
  TempDir dir;
  WriteFile(dir.path() / "not-a-folder", "x");
  // This path is absolute, so it is not passed over in favour of HOME. The directory would have to
  // be made below a regular file, which cannot be done.
  ScopedEnvVar xdg("XDG_CONFIG_HOME", (dir.path() / "not-a-folder").string());
  EXPECT_FALSE(Write("Cal", "Width", "1"));
  EXPECT_EQ(Read("Cal", "Width"), "<default>");
}

TEST_F(ProfileTest, ReplacingKeepsTheFilesPermissions) {
  WriteIni("[Cal]\nWidth=1\n");
  // Only the owner may read and write. A file created anew in its place would get its mode from
  // the process's umask, often readable by others.
  fs::permissions(IniPath(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(Write("Cal", "Width", "2"));
  EXPECT_EQ(fs::status(IniPath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
