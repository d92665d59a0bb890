#pragma once
// TCalendar: a month calendar on a date from year 1 to 9999. Writing Year,
// Month or Day keeps the other two; a date that does not exist raises
// EConvertError and leaves the date as it was.
#include "platform/vcl/control.h"

class CalendarWidget;

class TCalendar : public TControl {
 public:
  explicit TCalendar(TComponent* owner);

  int Year() const;
  int Month() const;
  int Day() const;
  void setYear(int year);
  void setMonth(int month);
  void setDay(int day);
  // All three elements at once, so no step passes through a date that does
  // not exist; EConvertError when the date itself does not exist.
  void SetDate(int year, int month, int day);
  int StartOfWeek() const;
  void setStartOfWeek(int day);

  // Fires when the user picks another day.
  TNotifyEvent OnChange;

 protected:
  void ApplyColor() override;
  void ApplyFont() override;

 private:
  CalendarWidget* Calendar() const;
};
