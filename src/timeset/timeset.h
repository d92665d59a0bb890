#pragma once
// The Time Set dialog: pick an hour and a minute; OK sets the system time to
// them with zero seconds. It also shows the current directory and, one at a
// time, the directories of the search path. Every reading and setting of the
// system's state goes through Dos1.
//
// Each opening (FormActivate) fills the boxes from the DOS time, Label5 from
// the current directory and the list from the search path; OK writes the
// boxes' values back as the DOS time, and says so when the system refuses
// it; Cancel, Esc and the window's close button leave the time alone.
#include "components/wdos.h"
#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/list_box.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/spin_edit.h"

class TTimeDialog : public TForm {
 public:
  explicit TTimeDialog(TComponent* owner);

  TBevel* Bevel1;
  TLabel* Label3;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label6;
  TLabel* Label5;
  TLabel* Label4;
  TBitBtn* OKBtn;
  TBitBtn* CancelBtn;
  TSpinEdit* SpinEdit1;
  TSpinEdit* SpinEdit2;
  TListBox* ListBox1;
  TDos* Dos1;

  void FormActivate(TObject* Sender);
  void OKBtnClick(TObject* Sender);
  void CancelBtnClick(TObject* Sender);

 private:
  void CreateControls();
};

extern TTimeDialog* TimeDialog;
