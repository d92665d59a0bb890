// Process entry: read the command line (no display needed for --help and
// --version), start the toolkit, hand over to a copy that already runs on
// this display, else start Kalimo and run the message loop until the main
// window closes, the session ends or a termination signal arrives.
#include <QApplication>

#include "app/app_identity.h"
#include "app/command_line.h"
#include "app/session_end.h"
#include "app/single_instance.h"
#include "app/start_up.h"
#include "mainform/klmo1.h"
#include "platform/vcl/application.h"

int main(int argc, char** argv) {
  if (const std::optional<int> exitStatus = HandleCommandLine(argc, argv)) return *exitStatus;

  QApplication qtApplication(argc, argv);
  QGuiApplication::setDesktopFileName(kDesktopId);
  SingleInstance instance(SingleInstance::SocketNameForThisDisplay());
  if (instance.ClaimOrHandOver() == SingleInstance::Claim::HandedOver) return 0;

  TApplication application;
  StartKalimo(application);
  instance.setOnShowRequest([] { BringToFront(Form1->Widget()); });
  SessionEnd sessionEnd(*Form1);
  return application.Run();
}
