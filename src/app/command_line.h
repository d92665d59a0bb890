#pragma once
// The command line, read before the toolkit starts, so that --help,
// --version and a mistyped option need no display. The toolkit's own
// options (-platform, -style, -display, ...) are accepted here and applied by
// the toolkit when it starts.
#include <QString>
#include <QStringList>
#include <optional>

// What the environment names of a display to open.
struct DisplayEnvironment {
  bool x11 = true;        // DISPLAY is set
  bool wayland = false;   // WAYLAND_DISPLAY is set
  bool platform = false;  // QT_QPA_PLATFORM chooses the toolkit's platform itself

  static DisplayEnvironment OfThisProcess();
};

struct CommandLineOutcome {
  // Set when the process should end at once with this status: 0 after
  // --help or --version, 1 when there is no display to open, 2 for a
  // command line it cannot use.
  std::optional<int> exitStatus;
  bool wantsHelp = false;
  QString output;  // for stdout
  QString error;   // for stderr
};

// Without a display (none in the environment, and no -platform or -display
// on the command line) the toolkit would abort; the outcome says so instead.
CommandLineOutcome ParseCommandLine(const QStringList& arguments,
                                    const DisplayEnvironment& display = {});

// Parses argv; prints what the outcome says. The exit status when the
// program should not start.
std::optional<int> HandleCommandLine(int argc, char** argv);
