#pragma once
// TLabel: static text. With AutoSize (the default) the label takes the size
// of its caption; with WordWrap it keeps its width and wraps the text.
#include "platform/vcl/control.h"

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  bool WordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  TAlignment Alignment() const { return alignment_; }
  void setAlignment(TAlignment alignment);

 protected:
  void ApplyCaption() override;
  bool ShowsCaptionAsText() const override { return true; }
  void ApplyFont() override;

 private:
  void AdjustSize();

  bool autoSize_ = true;
  bool wordWrap_ = false;
  TAlignment alignment_ = TAlignment::taLeftJustify;
};
