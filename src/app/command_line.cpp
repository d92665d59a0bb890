/*
 * Turns the program's arguments and the display variables into a decision: start, or print
 * something and end. ParseCommandLine only computes that decision and touches neither the streams
 * nor the process. HandleCommandLine feeds it from argv and the environment, prints its two texts
 * and hands back its status. An empty status means that the start goes on.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "app/app_identity.h"
#include "kalimo_build.h"

namespace {

constexpr int kNoDisplay = 1;
constexpr int kUsageError = 2;

// The options QGuiApplication and QApplication take from the command line
// (the list their --help-all shows), so that they pass the parse here.
void AddToolkitOptions(QCommandLineParser& parser) {
  const char* const withValue[] = {
      "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
      "qwindowicon", "qwindowtitle",       "session",       "display", "name",
      "visual",      "geometry",           "icon",          "title",   "style",
      "stylesheet",  "qmljsdebugger"};
  // -reverse is not among them: the window is laid out in fixed pixels,
  // which the toolkit's mirroring would half turn round.
  const char* const flags[] = {"nograb", "dograb", "testability", "widgetcount"};
  // These are declared with a value so that the parser takes the following word too. With
  // "-platform xcb", a plain flag would leave "xcb" as a positional argument, which
  // ParseCommandLine refuses.
  for (const char* name : withValue) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : flags) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

QString TryHelp() {
  return QStringLiteral("Try '%1 --help' for more information.\n").arg(kCommandName);
}

}  // namespace

// A variable that is set but empty counts as not set. The values follow the order of the struct's
// fields.
DisplayEnvironment DisplayEnvironment::OfThisProcess() {
  return {!qEnvironmentVariableIsEmpty("DISPLAY"), !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"),
          !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")};
}

// The first matching branch wins: a failed parse, then help, version, a stray argument, and last
// the display. So "--version foo" prints the version with status 0, while "--help --bogus" ends
// with 2.
CommandLineOutcome ParseCommandLine(const QStringList& arguments,
                                    const DisplayEnvironment& display) {
  QCommandLineParser parser;
  // The toolkit's options are single-dash words (-platform, -style).
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "A desktop companion: a month calendar, a clock that sets the system time, a system "
      "monitor, a craps game, a CD switch and an About box in one window."));
  const QCommandLineOption help({"h", "help"}, QStringLiteral("Shows this help and exits."));
  const QCommandLineOption version({"v", "version"},
                                   QStringLiteral("Shows the version and exits."));
  parser.addOption(help);
  parser.addOption(version);
  AddToolkitOptions(parser);

  CommandLineOutcome outcome;
  // parse() reports failure to its caller, where process() would print and exit by itself.
  if (!parser.parse(arguments)) {
    outcome.exitStatus = kUsageError;
    QString reason = parser.errorText();
    if (parser.unknownOptionNames().contains(QStringLiteral("reverse")))
      reason = QStringLiteral(
          "-reverse is not offered: the window's layout is made of fixed pixel positions, "
          "which cannot be mirrored.");
    // Both placeholders are filled in a single call, so a "%1" typed by the user and quoted in the
    // reason stays as typed.
    outcome.error = QStringLiteral("%1: %2\n").arg(kCommandName, reason) + TryHelp();
  } else if (parser.isSet(help)) {
    outcome.exitStatus = 0;
    outcome.wantsHelp = true;
    outcome.output = parser.helpText();
  } else if (parser.isSet(version)) {
    outcome.exitStatus = 0;
    outcome.output = QStringLiteral("%1 %2\n").arg(kCommandName, kKalimoVersion);
  } else if (!parser.positionalArguments().isEmpty()) {
    outcome.exitStatus = kUsageError;
    outcome.error = QStringLiteral("%1: unexpected argument '%2'.\n")
                        .arg(kCommandName, parser.positionalArguments().first()) +
                    TryHelp();
  } else if (!display.x11 && !display.wayland && !display.platform &&
             !parser.isSet(QStringLiteral("platform")) &&
             !parser.isSet(QStringLiteral("display"))) {
    // With no display variable set, "-platform offscreen" skips this branch and leaves the status
    // empty, so the start goes on.
    outcome.exitStatus = kNoDisplay;
    outcome.error = QStringLiteral(
                        "%1: no display to open: neither DISPLAY (X11) nor WAYLAND_DISPLAY "
                        "(Wayland) is set. Start Kalimo from a desktop session, or set one of "
                        "them.\n")
                        .arg(kCommandName);
  }
  return outcome;
}

// The arguments are copied and, unless help is wanted, argv is left as it came, so the toolkit can
// still read its own options from it.
std::optional<int> HandleCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const DisplayEnvironment display = DisplayEnvironment::OfThisProcess();
  CommandLineOutcome outcome = ParseCommandLine(arguments, display);
  if (outcome.wantsHelp) {
    // The usage line names the program as it was called; that needs an
    // application object, and a core one needs no display.
    QCoreApplication core(argc, argv);
    // The same arguments take the help branch again; only the text changes, replacing that of the
    // first pass.
    outcome = ParseCommandLine(arguments, display);
  }
  // An empty text writes nothing, so an ordinary start is silent.
  std::fputs(outcome.output.toLocal8Bit().constData(), stdout);
  std::fputs(outcome.error.toLocal8Bit().constData(), stderr);
  return outcome.exitStatus;
}
