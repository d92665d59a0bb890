// Test entry: one QApplication for the whole binary (offscreen unless the
// environment asks for another platform) in the C locale, every print sent
// to a PDF file in a temporary folder, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/linux/probe_process.h"
#include "platform/linux/system_clock.h"
#include "platform/vcl/classic_style.h"
#include "platform/vcl/dialogs.h"
#include "support/clock_set_guard.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Every test starts in the neutral locale, whatever the user's is; a test
  // of the locale's effect sets one for itself.
  setenv("LC_ALL", "C", 1);
  host::UseProbeProgram(KALIMO_PROBE_PROGRAM);
  // As the program does: the desktop's theme is not taken over.
  IgnoreDesktopTheme();
  QApplication app(argc, argv);
  // No test may reach a real printer; a test that looks at the page sets its
  // own file.
  QTemporaryDir printFolder;
  SetPrintToFile((printFolder.path() + "/print.pdf").toStdString());
  // Nor the machine's clock: a test that sets the time installs a fake.
  ClockSetGuard clockGuard;
  const host::ScopedSystemClock guardTheClock(clockGuard);
  return RUN_ALL_TESTS();
}
