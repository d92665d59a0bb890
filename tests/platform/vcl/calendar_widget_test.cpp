/*
 * Feeds synthetic mouse and key events to a calendar widget and checks the selected date, the
 * owner's callback and the painted pixels. The fixture starts on 15 January 2000 at 249 by 161
 * pixels, and its callback raises one counter, so a test can tell a user's change from a setter's.
 * Cells go by row and column, with row 0 as the header. Clicks and colour probes both turn a cell
 * into pixels through CalendarCellRect with the widget's current size, so they follow a resize.
 */
#include "platform/vcl/calendar_widget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/vcl/calendar_grid.h"
#include "platform/vcl/color_matchers.h"

namespace {

// January 2000 starts on a Saturday: with weeks from Sunday day 1 is the
// last cell of row 1 and the row's other cells are empty.
class CalendarWidgetTest : public ::testing::Test {
 protected:
  CalendarWidgetTest() {
    calendar.resize(249, 161);
    calendar.setDate(2000, 1, 15);
    calendar.setOnUserChangedDay([this] { ++userChanges; });
  }

  void clickCell(CalendarCell cell) {
    const QPoint at = CalendarCellRect(cell, calendar.size()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, calendar.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&calendar, &press);
  }

  void pressKey(Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&calendar, &event);
  }

  // A pixel near the top-left corner of a cell, clear of its text and edges.
  QColor cellColor(const QImage& image, CalendarCell cell) {
    return image.pixelColor(CalendarCellRect(cell, calendar.size()).topLeft() + QPoint(3, 3));
  }

  CalendarWidget calendar;
  int userChanges = 0;
};

TEST_F(CalendarWidgetTest, ClickOnANumberSelectsItAndTellsTheOwner) {
  clickCell({1, 6});
  EXPECT_EQ(calendar.day(), 1);
  // Day 1 sits in {1, 6}, so row 2 holds 2 to 8 and row 6 begins with 30, which puts 31 in column
  // 1.
  clickCell({6, 1});
  EXPECT_EQ(calendar.day(), 31);
  EXPECT_EQ(userChanges, 2);
  EXPECT_EQ(calendar.month(), 1);
  EXPECT_EQ(calendar.year(), 2000);
}

TEST_F(CalendarWidgetTest, EmptyCellsHeaderAndTheSelectedDayChangeNothing) {
  clickCell({1, 0});
  // The month ends at {6, 1}, so this cell is empty too; the next click lands in the header row.
  clickCell({6, 2});
  clickCell({0, 3});
  clickCell({3, 6});  // day 15, already selected
  EXPECT_EQ(calendar.day(), 15);
  EXPECT_EQ(userChanges, 0);
}

TEST_F(CalendarWidgetTest, SettersDoNotCountAsUserChanges) {
  calendar.setDay(3);
  calendar.setMonth(2);
  calendar.setYear(2004);
  EXPECT_EQ(calendar.date(), CalendarDate(2004, 2, 3));
  EXPECT_EQ(userChanges, 0);
}

TEST_F(CalendarWidgetTest, ArrowKeysMoveWithinTheMonth) {
  pressKey(Qt::Key_Right);
  EXPECT_EQ(calendar.day(), 16);
  pressKey(Qt::Key_Up);
  EXPECT_EQ(calendar.day(), 9);
  calendar.setDay(31);
  // Right would give 32 and Down 38, so both keys are ignored without a callback, and the count
  // stays at the 2 earlier moves.
  pressKey(Qt::Key_Right);
  pressKey(Qt::Key_Down);
  EXPECT_EQ(calendar.day(), 31);
  EXPECT_EQ(userChanges, 2);
}

TEST_F(CalendarWidgetTest, ClicksFollowTheStartOfTheWeek) {
  calendar.setStartOfWeek(6);  // Saturday first: 1 January 2000 in column 0
  clickCell({1, 0});
  EXPECT_EQ(calendar.day(), 1);
}

TEST_F(CalendarWidgetTest, PaintsHeaderSelectionAndBackground) {
  calendar.setColor(QColor(255, 255, 232));
  const QImage image = calendar.grab().toImage();
  EXPECT_EQ(cellColor(image, {0, 2}), calendar.palette().color(QPalette::Button));
  EXPECT_EQ(cellColor(image, {3, 6}), calendar.palette().color(QPalette::Highlight));
  // Day 14 is not selected and {1, 0} has no day; both show the colour set above.
  EXPECT_EQ(cellColor(image, {3, 5}), QColor(255, 255, 232));
  EXPECT_EQ(cellColor(image, {1, 0}), QColor(255, 255, 232));
}

TEST_F(CalendarWidgetTest, GridGrowsWithTheWidget) {
  calendar.resize(570, 350);
  const QImage image = calendar.grab().toImage();
  // x = 540 lies well beyond the original width of 249, so header colour here means the columns
  // were stretched.
  EXPECT_EQ(image.pixelColor(570 - 30, 20), calendar.palette().color(QPalette::Button));
  EXPECT_EQ(cellColor(image, {3, 6}), calendar.palette().color(QPalette::Highlight));
}

TEST_F(CalendarWidgetTest, FocusFramesTheSelectedDay) {
  auto framePixels = [this] {
    const QImage image = calendar.grab().toImage();
    const QRect cell = CalendarCellRect({3, 6}, calendar.size());
    int count = 0;
    // Counts highlighted-text pixels along one line just inside the cell's top edge, where a focus
    // frame would run.
    for (int x = cell.left() + 1; x < cell.right() - 1; ++x)
      if (image.pixelColor(x, cell.top() + 1) ==
          calendar.palette().color(QPalette::HighlightedText))
        ++count;
    return count;
  };
  EXPECT_EQ(framePixels(), 0);
  calendar.show();
  calendar.activateWindow();
  calendar.setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(calendar.hasFocus());
  EXPECT_GT(framePixels(), 5);
}

}  // namespace
