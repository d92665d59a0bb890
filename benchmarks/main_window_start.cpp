/*
 * Leaves the global Form1 created, shown and activated for callers.
 */
#include "main_window_start.h"

#include <QApplication>

#include "mainform/klmo1.h"
#include "timeset/clock_format.h"

void StartMainWindow(TApplication& application) {
  LoadClockFormat();
  application.CreateForm(Form1);
  Form1->Show();
  // Handles events queued by Show before the activation.
  QApplication::processEvents();
  Form1->HandleActivated();
}
