#pragma once
// The main window's About dialog component with its product data.
class TAboutBoxDlg;
class TForm1;

// Creates AboutBoxDlg1, owned by `form`, with the product's name, version,
// copyright line and comment.
TAboutBoxDlg* CreateAboutBoxDlg1(TForm1* form);
