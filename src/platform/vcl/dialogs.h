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

// A button of the caller's own: its caption and the modal result it gives.
struct TMsgDlgCustomBtn {
  std::string caption;
  TModalResult result;
};
// The same with the caller's own buttons after the standard ones.
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type,
                        std::initializer_list<TMsgDlgBtn> buttons,
                        std::initializer_list<TMsgDlgCustomBtn> ownButtons, int helpContext);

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

enum class TPrintDialogOption {
  poPrintToFile,
  poPageNums,
  poSelection,
  poWarning,
  poHelp,
  poDisablePrintToFile
};

struct TPrintDialogOptions {
  unsigned bits = 0;
  TPrintDialogOptions() = default;
  TPrintDialogOptions(std::initializer_list<TPrintDialogOption> options) {
    for (TPrintDialogOption o : options) bits |= 1u << static_cast<unsigned>(o);
  }
  bool Contains(TPrintDialogOption o) const { return bits & (1u << static_cast<unsigned>(o)); }
  friend bool operator==(TPrintDialogOptions a, TPrintDialogOptions b) { return a.bits == b.bits; }
};

class TPrintDialog : public TComponent {
 public:
  using TComponent::TComponent;
  // poWarning: a chosen printer that is not installed is told and not
  // taken; poHelp: a Help button opens the help file at HelpContext;
  // poDisablePrintToFile: no printing to a file. Printing to a file is
  // otherwise always offered, since a machine may have no printer at all.
  TPrintDialogOptions Options() const { return options_; }
  void setOptions(TPrintDialogOptions options) { options_ = options; }
  int HelpContext() const { return helpContext_; }
  void setHelpContext(int context) { helpContext_ = context; }
  // True when the user confirmed printing; PrintFormImage then prints on the
  // printer chosen.
  bool Execute();

 private:
  TPrintDialogOptions options_;
  int helpContext_ = 0;
};

// Prints the image of a form's client area on one page, scaled as the form's
// PrintScale says. EPrinter when the printer cannot take the job.
void PrintFormImage(TForm& form);

// Sends every print to a PDF file at `path` in place of the printer chosen in
// the print dialog, which then offers that file; an empty path gives the
// printers back. Tests print through this so that nothing reaches paper.
void SetPrintToFile(const std::string& path);
// The file prints go to; empty when they go to the chosen printer.
std::string PrintToFile();
