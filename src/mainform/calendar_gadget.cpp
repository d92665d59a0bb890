// The calendar gadget: month, year and clock captions, month and year steps,
// back to the start date, and the month-name language.
#include <string>

#include "mainform/klmo1.h"
#include "mainform/month_names.h"
#include "timeset/clock_format.h"

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr int kLanguageStep = 12;
constexpr int kLastLanguageOffset = 48;

bool InCalendarRange(int year) { return year >= kFirstYear && year <= kLastYear; }

bool IsStartMonth(int year, int month) {
  return year == StartDate.StartYear && month == StartDate.StartMonth;
}

// Moves the calendar to the first of another month; the day goes to 1 first
// so that no write passes through a date that does not exist. The start
// month lands on the start day instead.
void ShowMonth(TCalendar* calendar, int year, int month) {
  calendar->setDay(1);
  calendar->setMonth(month);
  calendar->setYear(year);
  if (IsStartMonth(year, month)) calendar->setDay(StartDate.StartDay);
}

}  // namespace

void TForm1::RefreshCalendarCaptions() {
  SpeedButton1->setCaption(MonthNames(Calendar1->Month() + LanguageOffset));
  SpeedButton2->setCaption(std::to_string(Calendar1->Year()));
  Button2->setCaption(ClockText());
}

void TForm1::Timer1Timer(TObject*) { RefreshCalendarCaptions(); }

void TForm1::SpinButton1UpClick(TObject*) {
  int month = Calendar1->Month();
  int year = Calendar1->Year();
  if (month < 12) {
    ++month;
  } else {
    month = 1;
    ++year;
  }
  // Past December 9999 there is nothing to show.
  if (!InCalendarRange(year)) return;
  ShowMonth(Calendar1, year, month);
  RefreshCalendarCaptions();
}

void TForm1::SpinButton1DownClick(TObject*) {
  int month = Calendar1->Month();
  int year = Calendar1->Year();
  if (month == 1) {
    month = 12;
    --year;
  } else {
    --month;
  }
  // Before January of year 1 there is nothing to show; the calendar would
  // also ignore the write of year 0 and land on December of year 1.
  if (!InCalendarRange(year)) return;
  ShowMonth(Calendar1, year, month);
  RefreshCalendarCaptions();
}

void TForm1::SpeedButton1Click(TObject* Sender) { SpinButton1UpClick(Sender); }

void TForm1::SpeedButton2Click(TObject*) {
  const int year = Calendar1->Year() + 1;
  if (!InCalendarRange(year)) return;
  if (IsStartMonth(year, Calendar1->Month())) {
    // Day and year together: a start day of 29 February does not fit the
    // February shown before the year changes.
    Calendar1->SetDate(year, Calendar1->Month(), StartDate.StartDay);
  } else {
    // Keeps month and day; 29 February into a common year is refused by the
    // calendar with its date error.
    Calendar1->setYear(year);
  }
  RefreshCalendarCaptions();
}

void TForm1::SpeedButton3Click(TObject*) {
  // All three at once: one after another could pass through a date that
  // does not exist, such as from 31 March back to a start date in February.
  Calendar1->SetDate(StartDate.StartYear, StartDate.StartMonth, StartDate.StartDay);
  RefreshCalendarCaptions();
  Label9->setCaption(" ");
  Bankroll = 500;
}

void TForm1::SpinButton2UpClick(TObject*) {
  if (LanguageOffset < kLastLanguageOffset) LanguageOffset += kLanguageStep;
  SpeedButton1->setCaption(MonthNames(Calendar1->Month() + LanguageOffset));
}

void TForm1::SpinButton2DownClick(TObject*) {
  if (LanguageOffset >= kLanguageStep) LanguageOffset -= kLanguageStep;
  SpeedButton1->setCaption(MonthNames(Calendar1->Month() + LanguageOffset));
}
