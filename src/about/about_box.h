#pragma once
// The About form: the product's name, version, copyright and comment beside
// the program's icon, and under them a summary of the machine. TAboutBoxDlg
// (about_box_dlg.h) builds one at each showing and fills it; the form itself only
// closes again.
#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"

class TAboutBox : public TForm {
 public:
  explicit TAboutBox(TComponent* owner);
  ~TAboutBox() override;

  TPanel* Panel1;
  TImage* ProgramIcon;
  TLabel* ProductName;
  TLabel* Version;
  TLabel* Copyright;
  TLabel* Comments;
  TLabel* Label8;
  TLabel* UserName;
  TLabel* Label10;
  TLabel* Label1;
  TLabel* WinVersion;
  TLabel* Label2;
  TLabel* DosVersion;
  TLabel* Label3;
  TLabel* Coprocessor;
  TLabel* Label4;
  TLabel* CPU;
  TLabel* Label5;
  TLabel* FreeMemory;
  TLabel* Label6;
  TLabel* FreeResources;
  TLabel* Label9;
  TLabel* FreeDisk;
  TButton* Button1;

  void Button1Click(TObject* Sender);

 private:
  void CreateControls();
};

// The About form built last.
extern TAboutBox* AboutBox;
