#include "timeset/timeset.h"

TTimeDialog* TimeDialog = nullptr;

TTimeDialog::TTimeDialog(TComponent* owner) : TForm(owner) {
  setName("TimeDialog");
  setCaption("Time Set");
  setBorderStyle(TFormBorderStyle::bsDialog);
  setPosition(TPosition::poScreenCenter);
  Font()->Assign(TFont("MS Sans Serif", -11, clBlack, Bold()));
  setClientSize(388, 179);
}
