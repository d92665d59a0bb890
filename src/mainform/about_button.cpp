// The About box button.
#include "about/about_box_dlg.h"
#include "mainform/klmo1.h"

void TForm1::Button4Click(TObject*) { AboutBoxDlg1->ShowAboutBox(); }
