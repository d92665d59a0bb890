// The main window's design: every control at its place, with its text, font,
// colour, hint and settings, created in tab order.
#include "mainform/klmo1.h"
#include "mainform/product_info.h"
#include "platform/vcl/place_control.h"

namespace {

// Replaces the control's whole font, so face, height, colour and style must all be given. The
// heights passed are negative, which in Windows terms sizes the characters themselves and leaves
// out the internal leading.
void SetFont(TControl* control, const char* face, int height, TColor color, bool bold) {
  TFont font(face, height, color, bold ? Bold() : TFontStyles{});
  control->Font()->Assign(font);
}

// Makes a 25 by 25 button that carries a picture and no caption, so the hint is its only text.
// Neighbours stand 24 apart and share a one-pixel edge: a button at 16 ends at 41, and the next
// starts at 40.
TBitBtn* GlyphButton(TForm1* form, const char* name, int left, int top, TGlyph glyph,
                     const char* hint) {
  auto* button = PlaceControl<TBitBtn>(form, form, name, left, top, 25, 25);
  button->setGlyph(glyph);
  button->setHint(hint);
  return button;
}

// Makes one bar of the resource column. Left edge and size are fixed, so the bars line up and only
// `top` varies; tops 24 apart leave a gap of 7 below each 17-pixel bar. The bar stays at 0 until
// FormActivate sets the reading.
TGauge* BarGauge(TForm1* form, const char* name, int top, TColor foreColor, const char* hint) {
  auto* gauge = PlaceControl<TGauge>(form, form, name, 316, top, 57, 17);
  gauge->setKind(TGaugeKind::gkHorizontalBar);
  gauge->setForeColor(foreColor);
  gauge->setProgress(0);
  gauge->setHint(hint);
  return gauge;
}

// Makes one die. It has no caption, so the spoken name is what tells the two apart for a screen
// reader. It shows 1 until the first roll, since StartGame leaves the dice as they are; the silver
// left side sets it off from the white faces.
TMhDice* Die(TForm1* form, const char* name, int left, const char* spokenName) {
  auto* die = PlaceControl<TMhDice>(form, form, name, left, 368, 64, 64);
  die->setAccessibleName(spokenName);
  die->setBackColor(clWhite);
  die->setTopSideColor(clWhite);
  die->setRightSideColor(clWhite);
  die->setLeftSideColor(clSilver);
  die->setFillColor(clWhite);
  die->setValue(1);
  die->setAutoSize(true);
  die->setTabStop(true);
  return die;
}

}  // namespace

// Runs first in the constructor, while no handler is bound yet, so setting a checked state or a
// value here cannot start one. It gives each control pointer its value, which BindHandlers and
// FormActivate then rely on. Several captions are only placeholders that FormActivate overwrites.
void TForm1::CreateControls() {
  setName("Form1");
  setCaption("Kalimo");
  setColor(clSilver);
  Font()->Assign(TFont("System", -13, clWindowText));
  // The same help topic that BitBtn11Click opens.
  setHelpContext(1);
  // The positions below are laid out for this size: the rightmost controls end at 392 + 201 = 593
  // of 606, and the lowest, Panel1, at 368 + 81 = 449 of 458. A control moved past these limits
  // would be cut off once the window is no longer maximized.
  SetBounds(332, 177, 606, 458);
  setWindowState(TWindowState::wsMaximized);

  Label3 = PlaceControl<TLabel>(this, this, "Label3", 452, 6, 37, 18);
  Label3->setCaption("Drive");
  SetFont(Label3, "Arial", -16, clBlack, false);

  Label4 = PlaceControl<TLabel>(this, this, "Label4", 32, 304, 40, 17);
  Label4->setCaption("speed");
  SetFont(Label4, "Arial", -15, clMaroon, false);

  // The order matters: FormActivate fills these three with GetFreeSystemResources(0), (1) and (2),
  // which Windows defines as the system, GDI and USER figures. Label6 names them in the same
  // order.
  Gauge1 = BarGauge(this, "Gauge1", 88, clRed, "System Graph");
  Gauge2 = BarGauge(this, "Gauge2", 112, clGreen, "GDI Resources");
  Gauge3 = BarGauge(this, "Gauge3", 136, clYellow, "User Resources");

  Label5 = PlaceControl<TLabel>(this, this, "Label5", 312, 160, 76, 33);
  Label5->setWordWrap(true);
  // A placeholder; FormActivate puts the free memory text here, and word wrap lets it run over
  // several lines.
  Label5->setCaption("Label5");

  Label6 = PlaceControl<TLabel>(this, this, "Label6", 296, 64, 97, 16);
  Label6->setCaption("Sys/GDI/User");

  Label7 = PlaceControl<TLabel>(this, this, "Label7", 392, 211, 4, 16);
  SetFont(Label7, "Arial", -13, clBlue, true);

  // FormActivate sets the progress to the rounded FreeDiskPercent of the selected drive, so the
  // red slice is the free part and yellow the rest. Label2 below, centred under the pie, says so
  // in words.
  Gauge4 = PlaceControl<TGauge>(this, this, "Gauge4", 416, 32, 137, 145);
  Gauge4->setKind(TGaugeKind::gkPie);
  Gauge4->setBorderStyle(TBorderStyle::bsNone);
  Gauge4->setForeColor(clRed);
  Gauge4->setBackColor(clYellow);
  SetFont(Gauge4, "Arial", -19, clBlack, true);
  Gauge4->setProgress(0);
  Gauge4->setHint("Disk Pie Graph   ");

  Label2 = PlaceControl<TLabel>(this, this, "Label2", 424, 184, 122, 19);
  Label2->setCaption("Free Disk space");
  SetFont(Label2, "Arial", -16, clBlue, true);

  SpeedButton1 = PlaceControl<TSpeedButton>(this, this, "SpeedButton1", 40, 32, 89, 25);
  // Month and year are placeholders; FormActivate writes those of Calendar1 over them.
  SpeedButton1->setCaption("January");
  SpeedButton1->setHint("Next Month");
  SetFont(SpeedButton1, "System", -16, clBlue, true);

  SpeedButton2 = PlaceControl<TSpeedButton>(this, this, "SpeedButton2", 128, 32, 49, 25);
  SpeedButton2->setCaption("1995");
  SpeedButton2->setHint("Click for next year");
  SetFont(SpeedButton2, "System", -16, clRed, true);

  SpeedButton3 = PlaceControl<TSpeedButton>(this, this, "SpeedButton3", 216, 32, 49, 25);
  SpeedButton3->setCaption("Reset");
  SpeedButton3->setHint("Start Date and Game");
  SetFont(SpeedButton3, "System", -15, clBlue, true);

  SpeedButton4 = PlaceControl<TSpeedButton>(this, this, "SpeedButton4", 112, 64, 25, 25);
  SpeedButton4->setGlyph(TGlyph::MagnifierPlus);
  SpeedButton4->setHint("Maximize Calendar");

  SpeedButton5 = PlaceControl<TSpeedButton>(this, this, "SpeedButton5", 264, 32, 25, 25);
  SpeedButton5->setGlyph(TGlyph::MagnifierMinus);
  SpeedButton5->setHint("Minimize Calendar");
  // Starts hidden, as the calendar is not enlarged at first; its counterpart SpeedButton4 is
  // visible from the start.
  SpeedButton5->setVisible(false);

  GroupBox1 = PlaceControl<TGroupBox>(this, this, "GroupBox1", 392, 225, 201, 33);
  // The parent is GroupBox1, so the position counts from the box's corner and the three unit
  // buttons exclude one another only.
  RadioButton1 = PlaceControl<TRadioButton>(this, GroupBox1, "RadioButton1", 8, 8, 65, 17);
  RadioButton1->setCaption("Bytes");
  RadioButton1->setTabStop(false);
  RadioButton2 = PlaceControl<TRadioButton>(this, GroupBox1, "RadioButton2", 80, 8, 49, 17);
  RadioButton2->setCaption("Kb");
  RadioButton2->setTabStop(false);
  RadioButton3 = PlaceControl<TRadioButton>(this, GroupBox1, "RadioButton3", 136, 8, 65, 17);
  RadioButton3->setCaption("Mb");
  // Must agree with the SpaceUnits value of 2, megabytes, that FormActivate sets; otherwise the
  // marked unit and the text in Label7 would differ. As is usual for a radio group, only the
  // checked button is a tab stop.
  RadioButton3->setChecked(true);
  RadioButton3->setTabStop(true);

  Mhgauge1 = PlaceControl<TMhgauge>(this, this, "Mhgauge1", 16, 344, 221, 100);
  Mhgauge1->setCaption("CPU speedometer");
  Mhgauge1->setBackColor(clYellow);
  Mhgauge1->setForeColor(clBlack);
  Mhgauge1->setInnerTop(10);
  Mhgauge1->setInnerLeft(10);
  Mhgauge1->setInnerRight(10);
  Mhgauge1->setInnerBottom(10);
  // The top of the dial's scale; the needle gets its value in FormActivate from CpuSpeedValue().
  Mhgauge1->setMax(100);
  Mhgauge1->setStyle(2);
  Mhgauge1->setNeedleWidth(3);
  Mhgauge1->setAutosize(true);
  Mhgauge1->setTabStop(true);

  Calendar1 = PlaceControl<TCalendar>(this, this, "Calendar1", 16, 96, 249, 161);
  // 0 starts the week on Sunday.
  Calendar1->setStartOfWeek(0);

  BitBtn3 = GlyphButton(this, "BitBtn3", 16, 64, TGlyph::ArrowLeft, "Shrink Width");
  BitBtn4 = GlyphButton(this, "BitBtn4", 40, 64, TGlyph::ArrowRight, "Increase Width");
  // Created before BitBtn6 although it stands to the right of it (88 against 64), so the tab order
  // here differs from the order on screen.
  BitBtn5 = GlyphButton(this, "BitBtn5", 88, 64, TGlyph::ArrowUp, "Decrease Height");
  BitBtn6 = GlyphButton(this, "BitBtn6", 64, 64, TGlyph::ArrowDown, "Increase Height");
  BitBtn7 = GlyphButton(this, "BitBtn7", 136, 64, TGlyph::CalendarPage, "Start Day of Week");
  PieBtn = GlyphButton(this, "PieBtn", 392, 280, TGlyph::PieChart, "Change Pie Slice Color");
  BitBtn11 = GlyphButton(this, "BitBtn11", 252, 64, TGlyph::HelpQuestion, "Help");
  BitBtn12 = GlyphButton(this, "BitBtn12", 160, 64, TGlyph::ColorSquares, "Background Color");
  BitBtn13 = GlyphButton(this, "BitBtn13", 184, 64, TGlyph::LetterA, "Calendar Font");
  BitBtn14 = GlyphButton(this, "BitBtn14", 416, 280, TGlyph::ColorSquares, "Background Color");
  // The two share a hint; a screen reader tells them apart by what they colour.
  BitBtn12->setAccessibleName("Window Background Color");
  BitBtn14->setAccessibleName("Pie Background Color");

  MhDice1 = Die(this, "MhDice1", 248, "Die 1");
  MhDice2 = Die(this, "MhDice2", 320, "Die 2");

  Button1 = PlaceControl<TButton>(this, this, "Button1", 272, 320, 73, 25);
  Button1->setCaption("Roll");
  SetFont(Button1, "System", -13, clBlue, true);

  ListBox1 = PlaceControl<TListBox>(this, this, "ListBox1", 464, 272, 49, 25);
  ListBox1->setHint("Click on Letter to select");
  SetFont(ListBox1, "Arial", -21, clNavy, true);
  // One row of 24 nearly fills the box's height of 25, so the list shows a single letter at a
  // time. FormActivate adds the letters A to Z.
  ListBox1->setItemHeight(24);

  SpinButton1 = PlaceControl<TSpinButton>(this, this, "SpinButton1", 16, 32, 25, 25);
  SpinButton1->setHint("Change Month");
  SpinButton2 = PlaceControl<TSpinButton>(this, this, "SpinButton2", 176, 32, 25, 25);
  SpinButton2->setHint("Language");

  Button2 = PlaceControl<TButton>(this, this, "Button2", 16, 8, 185, 25);
  Button2->setCaption("Time Goes Here");
  Button2->setHint("Set Time");
  SetFont(Button2, "System", -15, clNavy, true);

  BitBtn1 = PlaceControl<TBitBtn>(this, this, "BitBtn1", 336, 232, 49, 25);
  BitBtn1->setCaption("Detail");
  // Stays disabled until FormActivate enables it; Button3 below is likewise hidden until then.
  BitBtn1->setEnabled(false);

  Button3 = PlaceControl<TButton>(this, this, "Button3", 199, 8, 66, 25);
  Button3->setCaption("Print");
  Button3->setVisible(false);

  Panel1 = PlaceControl<TPanel>(this, this, "Panel1", 392, 368, 201, 81);
  Panel1->setBevelInner(TPanelBevel::bvLowered);
  Panel1->setBevelOuter(TPanelBevel::bvLowered);
  // The labels of Panel1 start without text: StartGame and Button1Click write the throw, the
  // outcome and the remark into them.
  Label8 = PlaceControl<TLabel>(this, Panel1, "Label8", 8, 8, 4, 16);
  SetFont(Label8, "System", -13, clNavy, true);
  Label9 = PlaceControl<TLabel>(this, Panel1, "Label9", 8, 32, 4, 16);
  SetFont(Label9, "System", -13, clRed, true);
  Label10 = PlaceControl<TLabel>(this, Panel1, "Label10", 8, 56, 4, 16);
  SetFont(Label10, "System", -13, clMaroon, true);

  // Lies over the top right corner of Panel1 (520 to 593 across, 368 to 401 down). Both have the
  // window as parent, so it has to be created after Panel1 to be in front.
  Panel2 = PlaceControl<TPanel>(this, this, "Panel2", 520, 368, 73, 33);
  Panel2->setBevelInner(TPanelBevel::bvRaised);
  Panel2->setColor(RgbColor(255, 255, 232));
  Label11 = PlaceControl<TLabel>(this, Panel2, "Label11", 0, 8, 73, 16);
  // Keeps the label at the panel's full width of 73. If it shrank to its text, centring would have
  // no effect and a caption such as "Total 500" would sit at the left edge.
  Label11->setAutoSize(false);
  Label11->setAlignment(TAlignment::taCenter);
  Label11->setCaption("Total");
  SetFont(Label11, "System", -13, clNavy, true);

  MediaPlayer1 = PlaceControl<TMediaPlayer>(this, this, "MediaPlayer1", 272, 8, 141, 25);
  MediaPlayer1->setVisibleButtons({TMPBtnType::btPlay, TMPBtnType::btPause, TMPBtnType::btStop,
                                   TMPBtnType::btNext, TMPBtnType::btPrev});
  // Hidden to match RadioButton5, "Off", which starts checked. No device is opened here;
  // RadioButton4Click does that.
  MediaPlayer1->setVisible(false);

  Panel3 = PlaceControl<TPanel>(this, this, "Panel3", 288, 32, 117, 25);
  // Panel3 as parent makes the CD pair a group of its own, so choosing "CD On" does not clear the
  // unit chosen in GroupBox1.
  RadioButton4 = PlaceControl<TRadioButton>(this, Panel3, "RadioButton4", 4, 4, 69, 17);
  RadioButton4->setCaption("CD On");
  RadioButton4->setTabStop(false);
  RadioButton5 = PlaceControl<TRadioButton>(this, Panel3, "RadioButton5", 68, 4, 37, 17);
  RadioButton5->setCaption("Off");
  RadioButton5->setChecked(true);
  RadioButton5->setTabStop(true);

  Button4 = PlaceControl<TButton>(this, this, "Button4", 232, 64, 21, 25);
  Button4->setCaption("Ab");
  Button4->setHint("About Box");
  SetFont(Button4, "Prodigal", -13, clBlack, true);

  Timer1 = new TTimer(this);
  Timer1->setName("Timer1");
  // In milliseconds, so the timer ticks every 5 seconds. BindHandlers connects the tick to
  // Timer1Timer.
  Timer1->setInterval(5000);
  Timer1->setEnabled(true);

  // The dialogs have no place in the window, so they are made directly, with the window as owner
  // and without bounds or a parent.
  ColorDialog1 = new TColorDialog(this);
  ColorDialog1->setName("ColorDialog1");
  FontDialog1 = new TFontDialog(this);
  FontDialog1->setName("FontDialog1");
  // The same font the window itself starts with.
  FontDialog1->Font()->Assign(TFont("System", -13, clWindowText));
  PrintDialog1 = new TPrintDialog(this);
  PrintDialog1->setName("PrintDialog1");
  AboutBoxDlg1 = CreateAboutBoxDlg1(this);

  // Stays last, so that all the controls above exist when it runs. Since creation order is tab
  // order, a new control belongs at the point where the Tab key should reach it.
  ApplyTabOrder();
}
