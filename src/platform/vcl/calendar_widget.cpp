/*
 * Paints a month and turns clicks and arrow keys into a selected day. Painting and hit testing
 * each build a MonthLayout from date_ and startOfWeek_, so a click picks the day drawn under it.
 * User choices pass through selectDayByUser and program writes through the setters; both end in
 * dateChanged, which asks for a repaint and keeps at most one announcement for assistive
 * technology queued. The queued call hands over announced_, the date as of the previous
 * announcement, and then brings it up to date_.
 */
#include "platform/vcl/calendar_widget.h"

#include <QDate>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "platform/vcl/calendar_accessible.h"
#include "platform/vcl/calendar_grid.h"
#include "platform/vcl/changed_value.h"

namespace {

CalendarDate Today() {
  const QDate today = QDate::currentDate();
  return CalendarDate(today.year(), today.month(), today.day());
}

}  // namespace

// announced_ copies date_, which works because date_ is declared before it in the class; members
// are initialized in that order.
CalendarWidget::CalendarWidget(QWidget* parent)
    : QWidget(parent),
      date_(Today()),
      announced_(date_),
      color_(palette().color(QPalette::Base)),
      textColor_(palette().color(QPalette::WindowText)) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt then no longer clears the background before a paint, so paintEvent has to cover the whole
  // client area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  InstallCalendarAccessibility();
}

void CalendarWidget::setDate(int year, int month, int day) {
  // A date that does not exist throws here, before dateChanged, so neither a repaint nor an
  // announcement follows.
  date_.setDate(year, month, day);
  dateChanged(false);
}

void CalendarWidget::setYear(int year) {
  date_.setYear(year);
  dateChanged(false);
}

void CalendarWidget::setMonth(int month) {
  date_.setMonth(month);
  dateChanged(false);
}

void CalendarWidget::setDay(int day) {
  date_.setDay(day);
  dateChanged(false);
}

void CalendarWidget::setStartOfWeek(int startOfWeek) {
  // Normalizing before the comparison keeps 7 from causing a repaint when the week already starts
  // on 0.
  if (ChangeValue(startOfWeek_, NormalizedStartOfWeek(startOfWeek))) update();
}

void CalendarWidget::setColor(const QColor& color) {
  if (ChangeValue(color_, color)) update();
}

void CalendarWidget::setTextColor(const QColor& color) {
  if (ChangeValue(textColor_, color)) update();
}

void CalendarWidget::setOnUserChangedDay(std::function<void()> callback) {
  onUserChangedDay_ = std::move(callback);
}

QSize CalendarWidget::sizeHint() const {
  const QFontMetrics metrics(font());
  const int cellWidth = metrics.horizontalAdvance(QStringLiteral("Wed")) + 12;
  const int cellHeight = metrics.height() + 6;
  return QSize(kCalendarColumns * cellWidth + (kCalendarColumns - 1) * kCalendarGridLineWidth,
               kCalendarRows * cellHeight + (kCalendarRows - 1) * kCalendarGridLineWidth);
}

void CalendarWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // This fill is what shows in the empty day cells and in the strip that the division into
  // whole-pixel cells leaves at the right and bottom.
  painter.fillRect(rect(), color_);
  painter.setFont(font());

  const QSize client = size();
  const MonthLayout layout(date_.Year(), date_.Month(), startOfWeek_);
  const CalendarCell selected = layout.CellOfDay(date_.Day());
  const QColor gridLine = palette().color(QPalette::Mid);

  for (int row = 0; row < kCalendarRows; ++row) {
    for (int column = 0; column < kCalendarColumns; ++column) {
      const CalendarCell cell{row, column};
      const QRect box = CalendarCellRect(cell, client);
      // The grid line right of and below each cell.
      painter.fillRect(box.right() + 1, box.top(), kCalendarGridLineWidth,
                       box.height() + kCalendarGridLineWidth, gridLine);
      painter.fillRect(box.left(), box.bottom() + 1, box.width(), kCalendarGridLineWidth, gridLine);
      if (row == 0) {
        paintHeaderCell(painter, box, column);
        continue;
      }
      const int day = layout.DayOfCell(cell);
      if (day == 0) continue;
      QColor text = textColor_;
      if (cell == selected) {
        painter.fillRect(box, palette().color(QPalette::Highlight));
        text = palette().color(QPalette::HighlightedText);
      }
      // In a cell smaller than its number the text would otherwise run over the neighbouring
      // cells.
      painter.setClipRect(box);
      painter.setPen(text);
      painter.drawText(box, Qt::AlignCenter, QString::number(day));
      // The clip must go before the next cell is drawn, or that cell's fills and grid lines would
      // be cut away.
      painter.setClipping(false);
    }
  }

  if (hasFocus()) {
    // A dotted frame inside the selected cell shows where the keys act.
    painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height.
    // Taking 2 off the right and bottom therefore leaves the same one-pixel margin as at the left
    // and top: in a cell 27 pixels wide the frame runs from pixel 1 to pixel 25.
    painter.drawRect(CalendarCellRect(selected, client).adjusted(1, 1, -2, -2));
  }
}

// A raised button-face cell: light top and left edges, dark bottom and right.
void CalendarWidget::paintHeaderCell(QPainter& painter, const QRect& cell, int column) {
  painter.fillRect(cell, palette().color(QPalette::Button));
  painter.fillRect(cell.left(), cell.top(), cell.width(), 1, palette().color(QPalette::Light));
  painter.fillRect(cell.left(), cell.top(), 1, cell.height(), palette().color(QPalette::Light));
  // The dark edges come after the light ones and so win the two corners they share, bottom left
  // and top right.
  painter.fillRect(cell.left(), cell.bottom(), cell.width(), 1, palette().color(QPalette::Dark));
  painter.fillRect(cell.right(), cell.top(), 1, cell.height(), palette().color(QPalette::Dark));
  painter.setClipRect(cell);
  painter.setPen(textColor_);
  // The view's data pointer carries no length, so 3 is passed along; each of the day names has
  // three characters.
  painter.drawText(cell, Qt::AlignCenter,
                   QString::fromUtf8(CalendarDayName(column, startOfWeek_).data(), 3));
  painter.setClipping(false);
}

void CalendarWidget::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const auto cell = CalendarCellAt(event->position().toPoint(), size());
  if (!cell) return;
  // DayOfCell gives 0 for the header row and for empty cells, and selectDayByUser drops a 0.
  selectDayByUser(MonthLayout(date_.Year(), date_.Month(), startOfWeek_).DayOfCell(*cell));
}

void CalendarWidget::keyPressEvent(QKeyEvent* event) {
  int step = 0;
  switch (event->key()) {
    case Qt::Key_Left:
      step = -1;
      break;
    case Qt::Key_Right:
      step = 1;
      break;
    case Qt::Key_Up:
      step = -7;
      break;
    case Qt::Key_Down:
      step = 7;
      break;
    default:
      // Other keys go to the base class, so that Qt can offer them to the parent widget.
      QWidget::keyPressEvent(event);
      return;
  }
  // Up on day 3 gives -4 and Right on day 31 gives 32; both fail the test below and the selection
  // stays.
  const int day = date_.Day() + step;
  // The keys move within the month shown; the grid holds no other days.
  if (day >= 1 && day <= DaysInMonth(date_.Year(), date_.Month())) selectDayByUser(day);
}

// A program moves the calendar by writing day, month and year one after the
// other; assistive technology hears once, of where it ends, when the program
// is back in the event loop.
void CalendarWidget::dateChanged(bool byUser) {
  update();
  // One user choice among several writes marks the whole pending announcement as the user's,
  // whatever the later writes pass.
  pickedByUser_ = pickedByUser_ || byUser;
  if (announcePending_) return;
  announcePending_ = true;
  // The queued call runs from the event loop, after the current run of writes. With this as its
  // context object, Qt drops the call if the widget is destroyed first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        announcePending_ = false;
        // announced_ must still hold the old date during this call, so it is updated only
        // afterwards. The exchange clears the flag for the next batch of writes.
        AnnounceCalendarChange(this, announced_, std::exchange(pickedByUser_, false));
        announced_ = date_;
      },
      Qt::QueuedConnection);
}

// Day 0 and the day already selected end here without a callback. Otherwise the callback comes
// last, so it reads the new day from the widget, and date writes it makes join the announcement
// already queued.
void CalendarWidget::selectDayByUser(int day) {
  if (day == 0 || day == date_.Day()) return;
  date_.setDay(day);
  dateChanged(true);
  if (onUserChangedDay_) onUserChangedDay_();
}
