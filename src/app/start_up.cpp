#include "app/start_up.h"

#include <thread>

#include "app/after_first_paint.h"
#include "mainform/klmo1.h"
#include "platform/linux/font_configuration.h"
#include "platform/linux/probe_process.h"
#include "platform/linux/process_memory.h"
#include "platform/vcl/application.h"
#include "sysinfo/general_float_text.h"
#include "timeset/clock_format.h"

void BeginStartUp() {
  host::ShareHeapsBetweenThreads();
  // Read beside the toolkit's own start, until the form needs it.
  host::StartReadingFontConfiguration();
}

void StartKalimo(TApplication& application) {
  // The probe starts beside the window's own start-up, so that the first
  // drive query finds it running.
  if (host::ProbeProcess* probe = host::ProcessProbe())
    std::thread([probe] { probe->Start(); }).detach();
  LoadClockFormat();
  LoadDecimalSeparator();

  application.setTitle("Kalimo v1.1");
  application.setHelpFile("KLMO.HLP");
  // The form's controls take their fonts from here on.
  host::AwaitFontConfiguration();
  application.CreateForm(Form1);
  AfterFirstPaint(Form1->Widget(), host::ReturnFreedMemory);
}
