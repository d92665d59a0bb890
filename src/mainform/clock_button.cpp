// The clock button: opens the Time Set dialog, then shows the time anew.
#include "mainform/klmo1.h"
#include "timeset/clock_format.h"
#include "timeset/timeset.h"

void TForm1::Button2Click(TObject*) {
  TimeDialog->ShowModal();
  Button2->setCaption(ClockText());
}
