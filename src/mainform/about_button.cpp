// The About box button.
#include "mainform/about_box_dlg1.h"
#include "mainform/klmo1.h"

void TForm1::Button4Click(TObject*) {
  // The component comes with the window's design; made here on first use
  // when the design has not made it.
  if (!AboutBoxDlg1) AboutBoxDlg1 = CreateAboutBoxDlg1(this);
  AboutBoxDlg1->ShowAboutBox();
}
