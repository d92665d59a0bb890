/*
 * Builds the About dialog for CreateControls, with the form as owner, and fills in its texts; the
 * version comes from a constant, not a literal.
 */
#include "mainform/product_info.h"

#include "kalimo_build.h"
#include "mainform/klmo1.h"

TAboutBoxDlg* CreateAboutBoxDlg1(TForm1* form) {
  auto* dialog = new TAboutBoxDlg(form);
  dialog->setName("AboutBoxDlg1");
  dialog->setProductName("Kalimo");
  dialog->setVersion(kKalimoVersion);
  dialog->setCopyright("Copyright \u00A9 1995 the Kalimo authors");
  dialog->setComments("A desktop companion for every day");
  return dialog;
}
