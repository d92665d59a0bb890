/*
 * Checks that a callback handed to AfterFirstPaint waits for the window to be exposed and then
 * runs exactly once. The window's state is recorded inside the callback, at the moment it runs.
 */
#include "app/after_first_paint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace {

TEST(AfterFirstPaint, RunsOnceAfterTheWindowsFirstPaint) {
  QWidget window;
  window.resize(100, 50);
  int runs = 0;
  bool paintedBefore = false;
  AfterFirstPaint(&window, [&] {
    ++runs;
    paintedBefore = window.windowHandle() && window.windowHandle()->isExposed();
  });
  QApplication::processEvents();
  EXPECT_EQ(runs, 0);  // not shown yet

  window.show();
  QElapsedTimer clock;
  clock.start();
  while (runs == 0 && clock.elapsed() < 5000) QApplication::processEvents();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(paintedBefore);

  // Paints again, which must not run the callback a second time.
  window.update();
  window.repaint();
  for (int pass = 0; pass < 5; ++pass) QApplication::processEvents();
  EXPECT_EQ(runs, 1);
}

}  // namespace
