// The CD audio switch.
#include "mainform/klmo1.h"

void TForm1::RadioButton4Click(TObject*) {}
void TForm1::RadioButton5Click(TObject*) {}
