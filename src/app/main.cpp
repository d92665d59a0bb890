// Process entry: read the command line (no display needed for --help and
// --version), start the toolkit, hand over to a copy that already runs on
// this display, else start Kalimo and run the message loop until the main
// window closes, the session ends or a termination signal arrives.
#include <QApplication>
#include <memory>

#include "app/app_identity.h"
#include "app/command_line.h"
#include "app/session_end.h"
#include "app/single_instance.h"
#include "app/start_up.h"
#include "mainform/klmo1.h"
#include "platform/vcl/application.h"
#include "platform/vcl/classic_style.h"

namespace {

// Before anything else, even before the libraries' own start-up code: from
// then on an ending signal waits in the pipe until the message loop runs and
// ends the program through its own exit path (the settings written, every
// destructor run). The handlers stay until the process has gone.
EndingSignalsCaught* endingSignals = nullptr;

void CatchEndingSignals(int, char**, char**) { endingSignals = new EndingSignalsCaught; }

// Run by the dynamic loader before any library's initialisers.
[[gnu::section(".preinit_array"),
  gnu::used]] void (*catchEndingSignals)(int, char**, char**) = CatchEndingSignals;

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<EndingSignalsCaught> caught(endingSignals);
  if (const std::optional<int> exitStatus = HandleCommandLine(argc, argv)) return *exitStatus;

  IgnoreDesktopTheme();
  BeginStartUp();
  // The launcher's tokens, read before the toolkit starts (its X11 platform
  // takes DESKTOP_STARTUP_ID out of the environment).
  const QByteArray waylandToken = qgetenv("XDG_ACTIVATION_TOKEN");
  const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");

  QApplication qtApplication(argc, argv);
  InstallDesktopIdentity();
  SingleInstance instance(SingleInstance::SocketNameForThisDisplay());
  // A later start passes its launcher's token on to the running copy.
  const QByteArray& launchToken =
      QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? waylandToken
                                                                           : startupId;
  switch (instance.ClaimOrHandOver(launchToken.toStdString())) {
    case SingleInstance::Claim::HandedOver:
      return 0;
    case SingleInstance::Claim::NotResponding:
      return instance.ReportNotResponding();
    case SingleInstance::Claim::First:
      break;
  }

  TApplication application;
  StartKalimo(application);
  KeepStateBeforeMinimising(Form1->Widget());
  instance.setOnShowRequest(
      [](const std::string& activationToken) { BringToFront(Form1->Widget(), activationToken); });
  SessionEnd sessionEnd(*Form1, SessionEnd::DefaultQuit, &caught->Pipe());
  return application.Run();
}
