#pragma once
// TGauge: a percentage gauge drawn as a bar or a pie, with "%d%%" in its
// own font in the middle.
#include "platform/vcl/control.h"

class GaugeWidget;

enum class TGaugeKind { gkHorizontalBar, gkPie };
enum class TBorderStyle { bsNone, bsSingle };

class TGauge : public TControl {
 public:
  explicit TGauge(TComponent* owner);

  TGaugeKind Kind() const { return kind_; }
  void setKind(TGaugeKind kind);
  int Progress() const;
  void setProgress(int progress);
  TColor ForeColor() const { return foreColor_; }
  void setForeColor(TColor color);
  TColor BackColor() const { return backColor_; }
  void setBackColor(TColor color);
  void setBorderStyle(TBorderStyle style);

 protected:
  void ApplyFont() override;

 private:
  GaugeWidget* Gauge() const;

  TGaugeKind kind_ = TGaugeKind::gkHorizontalBar;
  TColor foreColor_ = clBlack;
  TColor backColor_ = clWhite;
};
