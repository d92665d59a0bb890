#pragma once
// The help engine. KLMO.HLP is HTML whose topics are elements with the id
// "context-N"; WinHelp opens it in a help window scrolled to topic N. The
// file is looked up beside the executable, then in share/kalimo of the
// prefix the executable was installed to, then in kalimo/ of each XDG data
// folder ($XDG_DATA_HOME, $XDG_DATA_DIRS).
#include <string>

namespace win {

enum class HelpCommand { Context, Quit };

// False, after telling the user, when the help file cannot be found.
bool WinHelp(const std::string& helpFile, HelpCommand command, int context);

// Where the help file was found, or empty.
std::string LocateHelpFile(const std::string& helpFile);

// The topic the help window shows (0 when it is closed); for tests.
int ShownHelpContext();

}  // namespace win
