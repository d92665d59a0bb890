// Process entry: start the framework, read the time format, set the title
// and help file, create the main window (the Time Set dialog follows at its
// first opening), and run the message loop until the main window closes.
#include <QApplication>

#include "mainform/klmo1.h"
#include "platform/vcl/application.h"
#include "sysinfo/general_float_text.h"
#include "timeset/clock_format.h"

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  TApplication application;
  LoadClockFormat();
  LoadDecimalSeparator();

  application.setTitle("Kalimo v1.1");
  application.setHelpFile("KLMO.HLP");
  application.CreateForm(Form1);
  application.Run();
  return 0;
}
