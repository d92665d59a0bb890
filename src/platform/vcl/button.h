#pragma once
// Push buttons: TButton (text), TBitBtn (text and a two-image glyph; the OK
// and Cancel kinds bring their glyph, default/cancel role and modal result)
// and TSpeedButton (a flat tool button that takes no focus).
#include "platform/vcl/control.h"
#include "platform/vcl/glyphs.h"
#include "platform/vcl/modal_result.h"

class TButton : public TControl {
 public:
  explicit TButton(TComponent* owner);

  TModalResult ModalResult() const { return modalResult_; }
  void setModalResult(TModalResult result) { modalResult_ = result; }
  bool Default() const;
  void setDefault(bool on);
  bool Cancel() const { return cancel_; }
  void setCancel(bool on);

  // Presses the button: OnClick, then the modal result goes to its form.
  void Click() override;

 protected:
  void ApplyCaption() override;

 private:
  TModalResult modalResult_ = mrNone;
  bool cancel_ = false;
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
};
