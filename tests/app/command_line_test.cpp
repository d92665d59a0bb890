// The command line is read before the toolkit starts: what ends the process
// at once, with which status and text, and what starts the program.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "kalimo_build.h"

namespace {

// One command line and what it must lead to. An empty exitStatus means the program starts; 0 means
// the question was answered and 2 a usage error.
struct CommandLineRow {
  const char* name;
  QStringList arguments;
  std::optional<int> exitStatus;
  // Text the output must contain; an empty string means there must be no output.
  const char* outputHas;
  const char* errorHas;
  // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
  // raw bytes.
  friend void PrintTo(const CommandLineRow& row, std::ostream* out) { *out << row.name; }
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineRow> {};

TEST_P(CommandLineTest, EndsOrStartsAsTheArgumentsSay) {
  const CommandLineRow& row = GetParam();
  // The arguments follow a program name, as in argv, so the rows leave it out.
  const CommandLineOutcome outcome = ParseCommandLine(QStringList{"kalimo"} + row.arguments);
  EXPECT_EQ(outcome.exitStatus, row.exitStatus);
  EXPECT_TRUE(outcome.output.contains(QString::fromUtf8(row.outputHas)))
      << outcome.output.toStdString();
  EXPECT_TRUE(outcome.error.contains(QString::fromUtf8(row.errorHas)))
      << outcome.error.toStdString();
  // Every text contains the empty string, so the check above would pass with unwanted output;
  // emptiness is tested on its own.
  if (*row.outputHas == 0) {
    EXPECT_TRUE(outcome.output.isEmpty());
  }
  if (*row.errorHas == 0) {
    EXPECT_TRUE(outcome.error.isEmpty());
  }
}

// Rows hold only pointers from c_str(), so this string has to outlive the tests.
const std::string kVersionLine = std::string("kalimo ") + kKalimoVersion + "\n";

// Row names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandLineTest,
    ::testing::Values(
        CommandLineRow{"Nothing", {}, std::nullopt, "", ""},
        CommandLineRow{"Version", {"--version"}, 0, kVersionLine.c_str(), ""},
        CommandLineRow{"ShortVersion", {"-v"}, 0, kVersionLine.c_str(), ""},
        CommandLineRow{"Help", {"--help"}, 0, "--version", ""},
        CommandLineRow{"ShortHelp", {"-h"}, 0, "Usage:", ""},
        CommandLineRow{"UnknownOption", {"--bogus"}, 2, "", "kalimo: Unknown option 'bogus'."},
        CommandLineRow{"UnknownShortOption", {"-x"}, 2, "", "Try 'kalimo --help'"},
        CommandLineRow{"Argument", {"notes.txt"}, 2, "", "unexpected argument 'notes.txt'"},
        CommandLineRow{"ToolkitOptions",
                       {"-platform", "offscreen", "-style=fusion", "--display", ":3"},
                       std::nullopt,
                       "",
                       ""},
        CommandLineRow{"ToolkitOptionWithoutItsValue", {"-platform"}, 2, "", "Missing value"},
        CommandLineRow{"MirroringIsRefused", {"-reverse"}, 2, "", "-reverse is not offered"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineDisplayTest, WithoutAnyDisplayItEndsWithStatusOneNamingBoth) {
  // The three flags stand for DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM, in that order, as the
  // cases below use them.
  const DisplayEnvironment none{false, false, false};
  const CommandLineOutcome outcome = ParseCommandLine({"kalimo"}, none);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.error.contains("DISPLAY (X11)")) << outcome.error.toStdString();
  EXPECT_TRUE(outcome.error.contains("WAYLAND_DISPLAY")) << outcome.error.toStdString();
  EXPECT_TRUE(outcome.output.isEmpty());

  // Any one way of naming a display is enough to start.
  struct Case {
    const char* name;
    DisplayEnvironment display;
    QStringList arguments;
  };
  // Each case supplies exactly one source; the last two keep none and name the display in the
  // arguments.
  const Case starting[] = {
      {"DISPLAY", {true, false, false}, {}},
      {"WAYLAND_DISPLAY", {false, true, false}, {}},
      {"QT_QPA_PLATFORM", {false, false, true}, {}},
      {"-platform", none, {"-platform", "offscreen"}},
      {"-display", none, {"-display", ":5"}},
  };
  for (const Case& c : starting) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseCommandLine(QStringList{"kalimo"} + c.arguments, c.display).exitStatus,
              std::nullopt);
  }
  // What needs no display still answers without one; a wrong command line is
  // still a usage error.
  EXPECT_EQ(ParseCommandLine({"kalimo", "--version"}, none).exitStatus, 0);
  EXPECT_EQ(ParseCommandLine({"kalimo", "--help"}, none).exitStatus, 0);
  // The unknown option wins over the missing display: status 2, not 1.
  EXPECT_EQ(ParseCommandLine({"kalimo", "--bogus"}, none).exitStatus, 2);
}

TEST(CommandLineHelpTest, ListsOurOptionsButNotTheToolkitOnes) {
  const QString help = ParseCommandLine({"kalimo", "--help"}).output;
  EXPECT_TRUE(help.contains("--help"));
  EXPECT_TRUE(help.contains("--version"));
  // The toolkit options are accepted but stay out of the help, so the word must not appear in any
  // description either.
  EXPECT_FALSE(help.contains("platform"));
}

}  // namespace
