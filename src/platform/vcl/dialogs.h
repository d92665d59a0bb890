#pragma once
// The message dialog and the common-dialog components (colour, font, print).
// Each runs modally; the main window's timers keep firing meanwhile.
#include <initializer_list>
#include <string>

#include "platform/vcl/color.h"
#include "platform/vcl/component.h"
#include "platform/vcl/font.h"
#include "platform/vcl/modal_result.h"

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbHelp };

// Shows msg in a box captioned after its type ("Error", "Information", ...)
// with the given buttons; returns the modal result of the button pressed.
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type,
                        std::initializer_list<TMsgDlgBtn> buttons, int helpContext);

class TColorDialog : public TComponent {
 public:
  using TComponent::TComponent;
  TColor Color() const { return color_; }
  void setColor(TColor color) { color_ = color; }
  // True when the user chose a colour (then in Color()).
  bool Execute();

 private:
  TColor color_ = clBlack;
};

class TFontDialog : public TComponent {
 public:
  using TComponent::TComponent;
  TFont* Font() { return &font_; }
  bool Execute();

 private:
  TFont font_;
};

class TForm;

class TPrintDialog : public TComponent {
 public:
  using TComponent::TComponent;
  // True when the user confirmed printing; the chosen printer is then the
  // one Printer() prints on.
  bool Execute();
};

// Prints the image of a form's client area on one page, scaled to fit.
void PrintFormImage(TForm& form);
