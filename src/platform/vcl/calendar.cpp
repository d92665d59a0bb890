/*
 * Wraps a CalendarWidget as a control: dates pass straight through to the widget, which holds the
 * only copy, while colour and font are pushed to it whenever the control applies them.
 */
#include "platform/vcl/calendar.h"

#include "platform/vcl/application.h"
#include "platform/vcl/calendar_widget.h"

TCalendar::TCalendar(TComponent* owner) : TControl(owner, new CalendarWidget) {
  InitColor(clWindow);
  Widget()->setFocusPolicy(Qt::StrongFocus);
  setAccessibleKind("Calendar");
  // Application is looked up when a day is picked, not here, so it must exist by then; Guard shows
  // what the handler throws.
  Calendar()->setOnUserChangedDay([this] {
    if (OnChange) Application->Guard([&] { OnChange(this); });
  });
  // Virtual calls made while TControl was being built cannot reach this class's override.
  ApplyColor();
}

CalendarWidget* TCalendar::Calendar() const { return static_cast<CalendarWidget*>(Widget()); }

int TCalendar::Year() const { return Calendar()->year(); }
int TCalendar::Month() const { return Calendar()->month(); }
int TCalendar::Day() const { return Calendar()->day(); }
void TCalendar::setYear(int year) { Calendar()->setYear(year); }
void TCalendar::setMonth(int month) { Calendar()->setMonth(month); }
void TCalendar::setDay(int day) { Calendar()->setDay(day); }
void TCalendar::SetDate(int year, int month, int day) { Calendar()->setDate(year, month, day); }
int TCalendar::StartOfWeek() const { return Calendar()->startOfWeek(); }
void TCalendar::setStartOfWeek(int day) { Calendar()->setStartOfWeek(day); }

void TCalendar::ApplyColor() { Calendar()->setColor(ColorToQColor(Color())); }

void TCalendar::ApplyFont() {
  TControl::ApplyFont();
  Calendar()->setTextColor(ColorToQColor(Font()->Color()));
}
