// Writes pictures of the main window's calendar to <temp>/calendar for a
// person to look at: a few months, each with every first day of the week.
// Disabled: run with --gtest_also_run_disabled_tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "support/main_window_fixture.h"

namespace {

using CalendarPictures = MainWindowTest;

TEST_F(CalendarPictures, DISABLED_WritesEveryStartOfWeek) {
  StartUp();
  const QString folder = QDir::temp().filePath(QStringLiteral("calendar"));
  QDir().mkpath(folder);
  const struct {
    int year, month, day;
  } months[] = {{2015, 2, 14}, {2026, 8, 31}, {2000, 1, 1}, {2028, 2, 29}, {2026, 12, 22}};
  for (const auto& m : months) {
    Form1->Calendar1->SetDate(m.year, m.month, m.day);
    for (int start = 0; start < 7; ++start) {
      Form1->Calendar1->setStartOfWeek(start);
      QApplication::processEvents();
      Form1->Calendar1->Widget()->grab().save(folder + QStringLiteral("/%1-%2_start%3.png")
                                                           .arg(m.year)
                                                           .arg(m.month, 2, 10, QChar('0'))
                                                           .arg(start));
    }
  }
}

}  // namespace
