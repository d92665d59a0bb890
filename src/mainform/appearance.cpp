// The calendar's size, colours, font, first day of the week, the enlarged
// view and printing.
#include "mainform/klmo1.h"

void TForm1::BitBtn3Click(TObject*) {}
void TForm1::BitBtn4Click(TObject*) {}
void TForm1::BitBtn5Click(TObject*) {}
void TForm1::BitBtn6Click(TObject*) {}
void TForm1::BitBtn7Click(TObject*) {}
void TForm1::PieBtnClick(TObject*) {}
void TForm1::BitBtn12Click(TObject*) {}
void TForm1::BitBtn13Click(TObject*) {}
void TForm1::BitBtn14Click(TObject*) {}
void TForm1::SpeedButton4Click(TObject*) {}
void TForm1::SpeedButton5Click(TObject*) {}
void TForm1::Button3Click(TObject*) {}
