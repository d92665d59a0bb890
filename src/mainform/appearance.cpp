// The calendar's size, colours, font, first day of the week, the enlarged
// view and printing.
//
// The views are switched by showing and hiding fixed lists of controls, in
// the order given; nothing is created or destroyed for them.
#include <cstdint>
#include <vector>

#include "mainform/klmo1.h"

namespace {

constexpr int kSizeStep = 4;
constexpr int kLastDayOfWeek = 6;

// The calendar's designed place and size, and its enlarged size.
constexpr int kCalendarLeft = 16;
constexpr int kCalendarTop = 96;
constexpr int kCalendarWidth = 249;
constexpr int kCalendarHeight = 161;
constexpr int kEnlargedWidth = 570;
constexpr int kEnlargedHeight = 350;

// The calendar's left edge on the printed page, and the window's bounds
// while it is printed (its size in percent).
constexpr int kPrintCalendarLeft = 20;
constexpr int kPrintWindowLeft = 10;
constexpr int kPrintWindowTop = 10;
constexpr int32_t kPrintScalePercent = 150;

std::vector<TControl*> HiddenWhenEnlarged(const TForm1& f) {
  return {f.Button1,  f.SpeedButton3, f.Button2,   f.Button3,      f.BitBtn3,  f.BitBtn4,
          f.BitBtn5,  f.BitBtn6,      f.BitBtn7,   f.BitBtn11,     f.BitBtn12, f.BitBtn14,
          f.PieBtn,   f.Label2,       f.BitBtn1,   f.SpeedButton4, f.MhDice1,  f.MhDice2,
          f.Mhgauge1, f.Panel2,       f.GroupBox1, f.ListBox1,     f.Panel1};
}

std::vector<TControl*> ShownInNormalView(const TForm1& f) {
  return {f.Button1,      f.SpeedButton3, f.Button2, f.Button3,  f.BitBtn3,     f.BitBtn4,
          f.BitBtn5,      f.BitBtn6,      f.BitBtn7, f.BitBtn11, f.BitBtn12,    f.BitBtn13,
          f.BitBtn14,     f.PieBtn,       f.Label2,  f.BitBtn1,  f.SpinButton1, f.SpinButton2,
          f.SpeedButton4, f.MhDice1,      f.MhDice2, f.Mhgauge1, f.Panel2,      f.GroupBox1,
          f.ListBox1,     f.Panel1};
}

// The buttons kept off the printed page.
std::vector<TControl*> HiddenWhilePrinting(const TForm1& f) {
  return {f.Button1,  f.SpeedButton3, f.Button2, f.Button3,  f.BitBtn3,     f.BitBtn4,
          f.BitBtn5,  f.BitBtn6,      f.BitBtn7, f.BitBtn11, f.BitBtn12,    f.BitBtn13,
          f.BitBtn14, f.PieBtn,       f.Label2,  f.BitBtn1,  f.SpinButton1, f.SpinButton2};
}

void SetVisible(const std::vector<TControl*>& controls, bool visible) {
  for (TControl* control : controls) control->setVisible(visible);
}

// A size step that would take the calendar to nothing is not made: a
// calendar of no width or height could no longer be seen.
int Stepped(int size, int step) { return size + step > 0 ? size + step : size; }

int32_t Enlarged(int32_t size) { return size * kPrintScalePercent / 100; }

}  // namespace

void TForm1::BitBtn3Click(TObject*) {
  Calendar1->setWidth(Stepped(Calendar1->Width(), -kSizeStep));
}

void TForm1::BitBtn4Click(TObject*) { Calendar1->setWidth(Stepped(Calendar1->Width(), kSizeStep)); }

void TForm1::BitBtn5Click(TObject*) {
  Calendar1->setHeight(Stepped(Calendar1->Height(), -kSizeStep));
}

void TForm1::BitBtn6Click(TObject*) {
  Calendar1->setHeight(Stepped(Calendar1->Height(), kSizeStep));
}

void TForm1::BitBtn7Click(TObject*) {
  const int next = Calendar1->StartOfWeek() + 1;
  Calendar1->setStartOfWeek(next > kLastDayOfWeek ? 0 : next);
}

void TForm1::PieBtnClick(TObject*) {
  if (ColorDialog1->Execute()) Gauge4->setForeColor(ColorDialog1->Color());
}

void TForm1::BitBtn12Click(TObject*) {
  if (!ColorDialog1->Execute()) return;
  setColor(ColorDialog1->Color());
  MhDice1->setFillColor(Color());
  MhDice2->setFillColor(Color());
}

void TForm1::BitBtn13Click(TObject*) {
  if (!FontDialog1->Execute()) return;
  // The font dialog offers no colour: the calendar keeps the one it has.
  const TFont* chosen = FontDialog1->Font();
  Calendar1->Font()->Assign(
      TFont(chosen->Name(), chosen->Height(), Calendar1->Font()->Color(), chosen->Style()));
}

void TForm1::BitBtn14Click(TObject*) {
  if (ColorDialog1->Execute()) Gauge4->setBackColor(ColorDialog1->Color());
}

void TForm1::SpeedButton4Click(TObject*) {
  SetVisible(HiddenWhenEnlarged(*this), false);
  Calendar1->setHeight(kEnlargedHeight);
  Calendar1->setWidth(kEnlargedWidth);
  Calendar1->setTop(kCalendarTop);
  Calendar1->setLeft(kCalendarLeft);
  SpeedButton5->Show();
}

void TForm1::SpeedButton5Click(TObject*) {
  SetVisible(ShownInNormalView(*this), true);
  Calendar1->setHeight(kCalendarHeight);
  Calendar1->setWidth(kCalendarWidth);
  Calendar1->setTop(kCalendarTop);
  Calendar1->setLeft(kCalendarLeft);
  SpeedButton5->Hide();
}

void TForm1::Button3Click(TObject*) {
  const std::vector<TControl*> hidden = HiddenWhilePrinting(*this);
  SetVisible(hidden, false);
  // Maximised or not, and where the window goes when it is not: the print
  // bounds below take it out of the maximised state.
  const TWindowPlacement placement = Placement();
  // A close while the print dialog is open (the session ends, say) keeps
  // the window's own bounds, not the printing ones.
  BeginTemporaryLayout();
  const int width = Width();
  const int height = Height();
  const int calendarLeft = Calendar1->Left();
  Calendar1->setLeft(kPrintCalendarLeft);
  SetBounds(kPrintWindowLeft, kPrintWindowTop, Enlarged(width), Enlarged(height));
  setPrintScale(TPrintScale::poPrintToFit);
  PrintDialog1->setOptions({TPrintDialogOption::poWarning, TPrintDialogOption::poHelp});

  // The window comes back as it was even when the printer fails; the
  // failure then goes on to the error box.
  auto putBack = [&] {
    Calendar1->setLeft(calendarLeft);
    setPlacement(placement);
    EndTemporaryLayout();
    SetVisible(hidden, true);
  };
  try {
    if (PrintDialog1->Execute()) PrintFormImage(*this);
  } catch (...) {
    putBack();
    throw;
  }
  putBack();
}
