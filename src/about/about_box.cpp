/*
 * Lays out the About form in code and closes it again when its button is pressed. The constructor
 * places the controls through CreateControls, whose three label helpers fix fonts and sizes, and
 * then connects the button. The value labels get no caption here: TAboutBoxDlg::ShowAboutBox fills
 * them before it shows the form. It also sets the AboutBox pointer, which the destructor clears.
 */
#include "about/about_box.h"

#include "platform/vcl/place_control.h"

TAboutBox* AboutBox = nullptr;

namespace {

// A label of the panel, fixed size. The form's System face does not fit a
// 13-pixel line (its descenders are cut off); the face of the summary does.
TLabel* PanelLabel(TAboutBox* form, TControl* panel, const char* name, int left, int top, int width,
                   const char* caption, TFontStyles style = {}) {
  auto* label = PlaceControl<TLabel>(form, panel, name, left, top, width, 13);
  // Off before the caption is set, so that a long text cannot change the given width.
  label->setAutoSize(false);
  label->Font()->Assign(TFont("MS Sans Serif", -11, clBlack, style));
  label->setCaption(caption);
  return label;
}

// A caption of the summary on the left.
TLabel* CaptionLabel(TAboutBox* form, const char* name, int top, const char* caption) {
  // AutoSize keeps its default here, unlike in the other two helpers: the width of 4 is only a
  // start, not the room for the text.
  auto* label = PlaceControl<TLabel>(form, form, name, 12, top, 4, 13);
  label->Font()->Assign(TFont("MS Sans Serif", -11, clBlack, Bold()));
  label->setCaption(caption);
  return label;
}

// A value of the summary, filled when the form is shown.
TLabel* ValueLabel(TAboutBox* form, const char* name, int top, int width) {
  auto* label = PlaceControl<TLabel>(form, form, name, 128, top, width, 13);
  label->setAutoSize(false);
  label->setWordWrap(true);
  label->Font()->Assign(TFont("MS Sans Serif", -11, clBlack));
  return label;
}

}  // namespace

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner) {
  // The control pointers have no value until this has run, so the click handler can only be set
  // after it.
  CreateControls();
  Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
}

TAboutBox::~TAboutBox() {
  // An older form must leave the pointer to a newer one alone. Once cleared, the pointer makes the
  // next delete in ShowAboutBox do nothing.
  if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::CreateControls() {
  setName("AboutBox");
  setCaption("About");
  setBorderStyle(TFormBorderStyle::bsDialog);
  setPosition(TPosition::poScreenCenter);
  Font()->Assign(TFont("System", -13, clWindowText));
  setClientSize(298, 313);

  Panel1 = PlaceControl<TPanel>(this, this, "Panel1", 8, 8, 281, 93);
  Panel1->setBevelInner(TPanelBevel::bvRaised);
  Panel1->setBevelOuter(TPanelBevel::bvLowered);

  ProgramIcon = PlaceControl<TImage>(this, Panel1, "ProgramIcon", 8, 8, 32, 32);
  ProgramIcon->setStretch(true);
  ProgramIcon->setAccessibleName("Program Icon");

  ProductName = PanelLabel(this, Panel1, "ProductName", 56, 8, 189, "Product Name", Bold());
  Version = PanelLabel(this, Panel1, "Version", 56, 28, 217, "Version");
  Copyright = PanelLabel(this, Panel1, "Copyright", 8, 52, 265, "Copyright");
  Comments = PanelLabel(this, Panel1, "Comments", 8, 72, 265, "Comments");
  Comments->setWordWrap(true);

  // Rows are 16 pixels apart within a group and 24 between groups: 112 and 128, then 152 to 200,
  // then 224 to 256.
  Label8 = CaptionLabel(this, "Label8", 112, "User:");
  UserName = ValueLabel(this, "UserName", 112, 164);
  Label10 = CaptionLabel(this, "Label10", 128, "Company:");
  // Nothing fills the company line; the label is only part of the layout.
  ValueLabel(this, "CompanyName", 128, 164);
  Label1 = CaptionLabel(this, "Label1", 152, "Windows Version:");
  WinVersion = ValueLabel(this, "WinVersion", 152, 161);
  Label2 = CaptionLabel(this, "Label2", 168, "DOS Version:");
  DosVersion = ValueLabel(this, "DosVersion", 168, 161);
  Label3 = CaptionLabel(this, "Label3", 184, "Coprocessor:");
  Coprocessor = ValueLabel(this, "Coprocessor", 184, 161);
  Label4 = CaptionLabel(this, "Label4", 200, "CPU:");
  CPU = ValueLabel(this, "CPU", 200, 161);
  Label5 = CaptionLabel(this, "Label5", 224, "Free Memory:");
  FreeMemory = ValueLabel(this, "FreeMemory", 224, 161);
  Label6 = CaptionLabel(this, "Label6", 240, "Free Resources:");
  FreeResources = ValueLabel(this, "FreeResources", 240, 161);
  Label9 = CaptionLabel(this, "Label9", 256, "Free Disk Space:");
  FreeDisk = ValueLabel(this, "FreeDisk", 256, 161);

  // Centred in the client width: (298 - 62) / 2 = 118.
  Button1 = PlaceControl<TButton>(this, this, "Button1", 118, 280, 62, 26);
  Button1->setCaption("OK");
  Button1->Font()->Assign(TFont("System", -13, clWindowText, Bold()));
  Button1->setDefault(true);

  ApplyTabOrder();
  setActiveControl(Button1);
}

// Setting mrOk as the modal result here would turn the result of ShowAboutBox to true.
void TAboutBox::Button1Click(TObject*) { Close(); }
