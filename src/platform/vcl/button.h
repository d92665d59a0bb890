#pragma once
// Push buttons: TButton (text), TBitBtn (text and a two-image glyph drawn
// 2 pixels from the left edge, the caption centred in the rest; the OK and
// Cancel kinds bring their glyph, default/cancel role and modal result)
// and TSpeedButton (a flat tool button that takes no focus).
#include "platform/vcl/control.h"
#include "platform/vcl/glyphs.h"
#include "platform/vcl/modal_result.h"

class QPushButton;
class QShortcut;

class TButton : public TControl {
 public:
  explicit TButton(TComponent* owner);

  TModalResult ModalResult() const { return modalResult_; }
  void setModalResult(TModalResult result) { modalResult_ = result; }
  // The button Enter presses when the focus is on no other button.
  bool Default() const { return default_; }
  void setDefault(bool on);
  bool Cancel() const { return cancel_; }
  void setCancel(bool on);

  // Presses the button: OnClick, then the modal result goes to its form.
  void Click() override;

 protected:
  TButton(TComponent* owner, QPushButton* button);
  void ApplyCaption() override;
  bool ShowsCaptionAsText() const override { return true; }

 private:
  TModalResult modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
  QShortcut* escape_ = nullptr;  // Esc, while this is the cancel button
};

enum class TBitBtnKind { bkCustom, bkOK, bkCancel };

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner);

  TBitBtnKind Kind() const { return kind_; }
  void setKind(TBitBtnKind kind);
  void setGlyph(TGlyph glyph);

 private:
  TBitBtnKind kind_ = TBitBtnKind::bkCustom;
};

class TSpeedButton : public TControl {
 public:
  explicit TSpeedButton(TComponent* owner);
  void setGlyph(TGlyph glyph);

 protected:
  void ApplyCaption() override;
  bool ShowsCaptionAsText() const override { return true; }
};
