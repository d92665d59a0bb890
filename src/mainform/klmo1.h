#pragma once
// The main window. It owns every gadget's controls; each control event runs
// one handler below, and the handlers read and write the controls and the
// shared module state (module_state.h). Data flows one way per event: a
// handler asks the services (calendar, clock, drives, processor, dice) for
// figures and writes them into captions and gauges; nothing is cached
// between events except the module state.
//
// The handlers live in one file per gadget: klmo1.cpp (activation, help,
// close), form_design.cpp (the controls), calendar_gadget.cpp, clock_button.cpp,
// dice_game.cpp, status_panel.cpp, appearance.cpp, settings.cpp,
// cd_switch.cpp and about_button.cpp; product_info.cpp fills the About
// component with the product data.
#include "about/about_box_dlg.h"
#include "controls/mh_dice.h"
#include "controls/mh_gauge.h"
#include "mainform/module_state.h"
#include "platform/vcl/button.h"
#include "platform/vcl/calendar.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form.h"
#include "platform/vcl/gauge.h"
#include "platform/vcl/label.h"
#include "platform/vcl/list_box.h"
#include "platform/vcl/media_player.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/radio_button.h"
#include "platform/vcl/spin_button.h"
#include "platform/vcl/timer.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner);

  // Controls, in creation order.
  TLabel* Label3;
  TLabel* Label4;
  TGauge* Gauge1;
  TGauge* Gauge2;
  TGauge* Gauge3;
  TLabel* Label5;
  TLabel* Label6;
  TLabel* Label7;
  TGauge* Gauge4;
  TLabel* Label2;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TSpeedButton* SpeedButton3;
  TSpeedButton* SpeedButton4;
  TSpeedButton* SpeedButton5;
  TGroupBox* GroupBox1;
  TRadioButton* RadioButton1;
  TRadioButton* RadioButton2;
  TRadioButton* RadioButton3;
  TMhgauge* Mhgauge1;
  TCalendar* Calendar1;
  TBitBtn* BitBtn3;
  TBitBtn* BitBtn4;
  TBitBtn* BitBtn5;
  TBitBtn* BitBtn6;
  TBitBtn* BitBtn7;
  TBitBtn* PieBtn;
  TBitBtn* BitBtn11;
  TBitBtn* BitBtn12;
  TBitBtn* BitBtn13;
  TBitBtn* BitBtn14;
  TMhDice* MhDice1;
  TMhDice* MhDice2;
  TButton* Button1;
  TListBox* ListBox1;
  TSpinButton* SpinButton1;
  TSpinButton* SpinButton2;
  TButton* Button2;
  TBitBtn* BitBtn1;
  TButton* Button3;
  TPanel* Panel1;
  TLabel* Label8;
  TLabel* Label9;
  TLabel* Label10;
  TPanel* Panel2;
  TLabel* Label11;
  TMediaPlayer* MediaPlayer1;
  TPanel* Panel3;
  TRadioButton* RadioButton4;
  TRadioButton* RadioButton5;
  TButton* Button4;

  // Components without a window.
  TTimer* Timer1;
  TColorDialog* ColorDialog1;
  TFontDialog* FontDialog1;
  TPrintDialog* PrintDialog1;
  TAboutBoxDlg* AboutBoxDlg1 = nullptr;

  // Activation, help, close.
  void FormActivate(TObject* Sender);
  // Saves the settings. When the save is refused, the error box offers to
  // close without saving; else the window stays open.
  void FormClose(TObject* Sender, TCloseAction& Action);
  // A close that no one is there to answer (the session ends and its
  // manager lets no window ask the user): a refused save is not asked about,
  // and the close goes ahead without it.
  void setUnattendedClose(bool on) { unattendedClose_ = on; }
  // The last close was let go ahead (the window goes, and with it the
  // program): its own quit follows.
  bool CloseGoesAhead() const { return closeGoesAhead_; }
  // Tells a refused save's reason where no one is asked: one line on stderr.
  static void TellRefusedSave(const std::string& reason);
  void BitBtn11Click(TObject* Sender);
  bool Activated() const { return activated_; }

  // Calendar navigation and the caption refresh.
  void RefreshCalendarCaptions();
  void Timer1Timer(TObject* Sender);
  void SpinButton1UpClick(TObject* Sender);
  void SpinButton1DownClick(TObject* Sender);
  void SpinButton2UpClick(TObject* Sender);
  void SpinButton2DownClick(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void SpeedButton3Click(TObject* Sender);

  // Calendar appearance, enlarged view and printing.
  void BitBtn3Click(TObject* Sender);
  void BitBtn4Click(TObject* Sender);
  void BitBtn5Click(TObject* Sender);
  void BitBtn6Click(TObject* Sender);
  void BitBtn7Click(TObject* Sender);
  void PieBtnClick(TObject* Sender);
  void BitBtn12Click(TObject* Sender);
  void BitBtn13Click(TObject* Sender);
  void BitBtn14Click(TObject* Sender);
  void SpeedButton4Click(TObject* Sender);
  void SpeedButton5Click(TObject* Sender);
  void Button3Click(TObject* Sender);

  // The clock.
  void Button2Click(TObject* Sender);

  // The status panel.
  void RefreshStatusPanel();
  void ListBox1Click(TObject* Sender);
  void RadioButton1Click(TObject* Sender);
  void RadioButton2Click(TObject* Sender);
  void RadioButton3Click(TObject* Sender);
  void BitBtn1Click(TObject* Sender);

  // The dice game.
  void StartGame();
  void Button1Click(TObject* Sender);

  // The CD switch and the About box.
  void RadioButton4Click(TObject* Sender);
  void RadioButton5Click(TObject* Sender);
  void Button4Click(TObject* Sender);

  // The settings file.
  void LoadSettings();
  void SaveSettings();

 private:
  void CreateControls();
  void BindHandlers();

  bool activated_ = false;
  bool unattendedClose_ = false;
  bool closeGoesAhead_ = false;
};
