// The settings file Kalimo.ini: read at the first activation, written when
// the window closes.
#include "mainform/klmo1.h"

void TForm1::LoadSettings() {}
void TForm1::SaveSettings() {}
