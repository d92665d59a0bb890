#pragma once
// A measurement hook: with KALIMO_STARTUP_PROBE set in the environment, the
// program writes "first-paint <CLOCK_MONOTONIC nanoseconds>" to stderr when
// the main window has been painted after its first activation, and quits.
// The start-up benchmark compares that moment with the time it started us.
class QWidget;
class TForm;

void InstallStartupProbe(QWidget* window);
void InstallStartupProbe(TForm& mainForm);
