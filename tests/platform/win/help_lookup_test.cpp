// Where the help engine finds a help file besides the program's own folder:
// kalimo/ in the user's data folder and in each of the system's.
#include <gtest/gtest.h>

#include "platform/win/help.h"
#include "support/env_guards.h"
#include "support/file_text.h"

namespace {

using testing_support::ScopedEnvVar;
using testing_support::TempDir;

TEST(HelpLookupTest, FindsTheFileInTheXdgDataFolders) {
  TempDir home, first, second;
  ScopedEnvVar dataHome("XDG_DATA_HOME", home.path().string());
  ScopedEnvVar dataDirs("XDG_DATA_DIRS", first.path().string() + ":" + second.path().string());
  EXPECT_EQ(win::LocateHelpFile("OTHER.HLP"), "");

  testing_support::WriteFileText(second.path() / "kalimo/OTHER.HLP", "<p id=\"context-1\">");
  EXPECT_EQ(win::LocateHelpFile("OTHER.HLP"), (second.path() / "kalimo/OTHER.HLP").string());
  // An earlier folder wins; the user's own data folder comes first of all.
  testing_support::WriteFileText(first.path() / "kalimo/OTHER.HLP", "<p id=\"context-1\">");
  EXPECT_EQ(win::LocateHelpFile("OTHER.HLP"), (first.path() / "kalimo/OTHER.HLP").string());
  testing_support::WriteFileText(home.path() / "kalimo/OTHER.HLP", "<p id=\"context-1\">");
  EXPECT_EQ(win::LocateHelpFile("OTHER.HLP"), (home.path() / "kalimo/OTHER.HLP").string());
}

}  // namespace
