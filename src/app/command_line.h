#pragma once
// The command line, read before the toolkit starts, so that --help,
// --version and a mistyped option need no display. The toolkit's own
// options (-platform, -style, -display, ...) are accepted here and applied by
// the toolkit when it starts.
#include <QString>
#include <QStringList>
#include <optional>

struct CommandLineOutcome {
  // Set when the process should end at once with this status: 0 after
  // --help or --version, 2 for a command line it cannot use.
  std::optional<int> exitStatus;
  bool wantsHelp = false;
  QString output;  // for stdout
  QString error;   // for stderr
};

CommandLineOutcome ParseCommandLine(const QStringList& arguments);

// Parses argv; prints what the outcome says. The exit status when the
// program should not start.
std::optional<int> HandleCommandLine(int argc, char** argv);
