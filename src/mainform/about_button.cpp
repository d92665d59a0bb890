// The About box button.
#include "mainform/klmo1.h"

void TForm1::Button4Click(TObject*) {}
