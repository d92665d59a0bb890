#include "main_window_start.h"

#include <QApplication>

#include "mainform/klmo1.h"
#include "timeset/clock_format.h"
#include "timeset/timeset.h"

void StartMainWindow(TApplication& application) {
  LoadClockFormat();
  application.CreateForm(Form1);
  application.CreateForm(TimeDialog);
  Form1->Show();
  QApplication::processEvents();
  Form1->HandleActivated();
}
