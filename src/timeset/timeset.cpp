#include "timeset/timeset.h"

#include "components/dos_integer_text.h"
#include "platform/rtl/short_string.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/place_control.h"

TTimeDialog* TimeDialog = nullptr;

namespace {

template <typename Control>
Control* Place(TTimeDialog* form, const char* name, int left, int top, int width, int height) {
  return PlaceControl<Control>(form, form, name, left, top, width, height);
}

TLabel* ArialLabel(TTimeDialog* form, const char* name, int left, int top, int width, int height,
                   const char* caption, int fontHeight, TColor color) {
  auto* label = Place<TLabel>(form, name, left, top, width, height);
  label->Font()->Assign(TFont("Arial", fontHeight, color, Bold()));
  label->setCaption(caption);
  return label;
}

// The number as two characters at most, with a leading zero when it has one.
std::string TwoDigits(int value) {
  std::string text = CutText(std::to_string(value), 2);
  if (CharCount(text) == 1) text = "0" + text;
  return text;
}

}  // namespace

TTimeDialog::TTimeDialog(TComponent* owner) : TForm(owner) {
  CreateControls();
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  OKBtn->OnClick = [this](TObject* sender) { OKBtnClick(sender); };
  CancelBtn->OnClick = [this](TObject* sender) { CancelBtnClick(sender); };
}

// Controls that take the focus are made in tab order; the frame first, so
// that it lies beneath everything it surrounds.
void TTimeDialog::CreateControls() {
  setName("TimeDialog");
  setCaption("Time Set");
  setBorderStyle(TFormBorderStyle::bsDialog);
  setPosition(TPosition::poScreenCenter);
  Font()->Assign(TFont("MS Sans Serif", -11, clBlack, Bold()));
  setClientSize(388, 179);

  Bevel1 = Place<TBevel>(this, "Bevel1", 4, 8, 281, 161);
  Bevel1->setShape(TBevelShape::bsFrame);

  Label3 = ArialLabel(this, "Label3", 120, 12, 66, 19, "Set Time", -16, clNavy);
  Label1 = ArialLabel(this, "Label1", 44, 36, 84, 18, "Hours 00-23", -15, clMaroon);
  Label2 = ArialLabel(this, "Label2", 176, 36, 98, 18, "Minutes 00-59", -15, clMaroon);

  Label6 = Place<TLabel>(this, "Label6", 16, 88, 61, 33);
  Label6->setWordWrap(true);
  Label6->setCaption("Current Directory");

  Label5 = Place<TLabel>(this, "Label5", 85, 92, 191, 13);

  Label4 = ArialLabel(this, "Label4", 116, 128, 80, 16, "Current Path", -13, clBlack);

  OKBtn = Place<TBitBtn>(this, "OKBtn", 300, 8, 77, 27);
  OKBtn->setKind(TBitBtnKind::bkOK);

  CancelBtn = Place<TBitBtn>(this, "CancelBtn", 300, 40, 77, 27);
  CancelBtn->setKind(TBitBtnKind::bkCancel);

  SpinEdit1 = Place<TSpinEdit>(this, "SpinEdit1", 64, 60, 41, 22);
  SpinEdit1->setMaxLength(2);
  SpinEdit1->setMinValue(0);
  SpinEdit1->setMaxValue(23);
  SpinEdit1->setValue(1);
  SpinEdit1->setHint("1-24 Hours");

  SpinEdit2 = Place<TSpinEdit>(this, "SpinEdit2", 208, 60, 41, 22);
  SpinEdit2->setMaxLength(2);
  SpinEdit2->setMinValue(0);
  SpinEdit2->setMaxValue(59);
  SpinEdit2->setValue(0);
  SpinEdit2->setAccessibleName("Minutes 00-59");

  ListBox1 = Place<TListBox>(this, "ListBox1", 44, 144, 213, 21);
  ListBox1->Font()->Assign(TFont("Arial", -15, clBlue, Bold()));
  ListBox1->setItemHeight(18);
  ListBox1->setAccessibleName("Current Path");

  Dos1 = new TDos(this);
  Dos1->setName("Dos1");

  ApplyTabOrder();
  setActiveControl(OKBtn);
}

void TTimeDialog::FormActivate(TObject*) {
  const std::string hour = Dos1->DOSTime().substr(0, 2);
  const std::string minute = Dos1->DOSTime().substr(3, 2);
  SpinEdit1->setValue(ReadIntegerField(hour));
  SpinEdit2->setValue(ReadIntegerField(minute));

  Label5->setCaption(Dos1->CurrentDir());

  // Every ";" ends an item, so the added " ;" gives a last item of one space.
  const std::string path = CutText(Dos1->Path() + " ;");
  ListBox1->Items()->Clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != ';') continue;
    ListBox1->Items()->Add(path.substr(start, i - start));
    start = i + 1;
  }
  ListBox1->setItemIndex(0);
}

void TTimeDialog::OKBtnClick(TObject*) {
  Dos1->setDOSTime(TwoDigits(SpinEdit1->Value()) + ":" + TwoDigits(SpinEdit2->Value()) + ":00.00");
  // A time out of range is refused without a word, as DOS does; a refusal
  // by the system (no permission, automatic synchronisation) is told, since
  // the dialog closes as if the time were set.
  if (!Dos1->ClockRefusal().empty())
    MessageDlg("The time was not changed: " + Dos1->ClockRefusal() + ".", TMsgDlgType::mtError,
               {TMsgDlgBtn::mbOK}, 0);
}

void TTimeDialog::CancelBtnClick(TObject*) { Hide(); }
