#include "app/start_up.h"

#include "mainform/klmo1.h"
#include "platform/vcl/application.h"
#include "sysinfo/general_float_text.h"
#include "timeset/clock_format.h"

void StartKalimo(TApplication& application) {
  LoadClockFormat();
  LoadDecimalSeparator();

  application.setTitle("Kalimo v1.1");
  application.setHelpFile("KLMO.HLP");
  application.CreateForm(Form1);
}
