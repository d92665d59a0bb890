// The status panel: the drive list, the unit buttons and "Detail".
#include "mainform/klmo1.h"

void TForm1::RefreshStatusPanel() {}
void TForm1::ListBox1Click(TObject*) { RefreshStatusPanel(); }
void TForm1::RadioButton1Click(TObject*) {}
void TForm1::RadioButton2Click(TObject*) {}
void TForm1::RadioButton3Click(TObject*) {}
void TForm1::BitBtn1Click(TObject*) {}
