#pragma once
// A month calendar: the 7 x 7 grid of calendar_grid.h painted over the whole
// client area, the day names in a header row of the button-face colour, the
// days of the month below and the selected day highlighted. A click or an
// arrow key on a day selects it; empty cells cannot be selected.
#include <QColor>
#include <QWidget>
#include <functional>

#include "platform/vcl/calendar_date.h"

class QPainter;

class CalendarWidget : public QWidget {
  Q_OBJECT

 public:
  // Starts on today's date, weeks starting on Sunday.
  explicit CalendarWidget(QWidget* parent = nullptr);

  const CalendarDate& date() const { return date_; }
  // Throws EConvertError when the date does not exist; the date stays.
  void setDate(int year, int month, int day);

  int year() const { return date_.Year(); }
  int month() const { return date_.Month(); }
  int day() const { return date_.Day(); }
  // The write rules of CalendarDate: ignored writes, EConvertError for a
  // date that does not exist.
  void setYear(int year);
  void setMonth(int month);
  void setDay(int day);

  // 0 = Sunday ... 6 = Saturday; other values are taken modulo 7.
  int startOfWeek() const { return startOfWeek_; }
  void setStartOfWeek(int startOfWeek);

  // The background of the day cells and of the client area around the grid.
  QColor color() const { return color_; }
  void setColor(const QColor& color);

  // The colour of the day names and numbers (the font's colour).
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);

  // Called after the user has selected another day with a click or a key,
  // never for changes made through the setters.
  void setOnUserChangedDay(std::function<void()> callback);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void selectDayByUser(int day);
  // Repaints, and tells assistive technology of the new date once the
  // writes in progress are done.
  void dateChanged(bool byUser);
  void paintHeaderCell(QPainter& painter, const QRect& cell, int column);

  CalendarDate date_;
  CalendarDate announced_;  // the date assistive technology last heard of
  bool announcePending_ = false;
  bool pickedByUser_ = false;
  int startOfWeek_ = 0;
  QColor color_;
  QColor textColor_;
  std::function<void()> onUserChangedDay_;
};
