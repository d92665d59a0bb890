// The clock button: opens the Time Set dialog, then shows the time anew.
#include "mainform/klmo1.h"
#include "platform/vcl/application.h"
#include "timeset/clock_format.h"
#include "timeset/timeset.h"

void TForm1::Button2Click(TObject*) {
  // Made at its first opening and kept from then on, for the window to come
  // up without it.
  if (!TimeDialog) Application->CreateForm(TimeDialog);
  TimeDialog->ShowModal();
  Button2->setCaption(ClockText());
}
