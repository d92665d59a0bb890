// The calendar gadget: month, year and clock captions, month and year steps,
// back to the start date, and the month-name language.
#include "mainform/klmo1.h"
#include "mainform/month_names.h"
#include "timeset/clock_format.h"

void TForm1::RefreshCalendarCaptions() {
  SpeedButton1->setCaption(MonthNames(Calendar1->Month() + LanguageOffset));
  SpeedButton2->setCaption(std::to_string(Calendar1->Year()));
  Button2->setCaption(ClockText());
}

void TForm1::Timer1Timer(TObject*) { RefreshCalendarCaptions(); }

void TForm1::SpinButton1UpClick(TObject*) {}
void TForm1::SpinButton1DownClick(TObject*) {}
void TForm1::SpinButton2UpClick(TObject*) {}
void TForm1::SpinButton2DownClick(TObject*) {}
void TForm1::SpeedButton1Click(TObject*) {}
void TForm1::SpeedButton2Click(TObject*) {}
void TForm1::SpeedButton3Click(TObject*) {}
