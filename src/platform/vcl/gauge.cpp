/*
 * Passes the gauge component's properties on to the GaugeWidget it creates, which keeps the
 * progress and does the painting. Kind and the two colours are also stored here, so their getters
 * answer in the component's own types. Progress is read back from the widget and so comes back
 * already clamped.
 */
#include "platform/vcl/gauge.h"

#include "platform/vcl/gauge_widget.h"

TGauge::TGauge(TComponent* owner) : TControl(owner, new GaugeWidget) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  // Gives the widget the member defaults, so both copies of the colours agree from the start.
  setForeColor(foreColor_);
  setBackColor(backColor_);
}

GaugeWidget* TGauge::Gauge() const { return static_cast<GaugeWidget*>(Widget()); }

void TGauge::setKind(TGaugeKind kind) {
  kind_ = kind;
  Gauge()->setKind(kind == TGaugeKind::gkPie ? GaugeWidget::Kind::Pie
                                             : GaugeWidget::Kind::HorizontalBar);
}

int TGauge::Progress() const { return Gauge()->progress(); }

void TGauge::setProgress(int progress) { Gauge()->setProgress(progress); }

void TGauge::setForeColor(TColor color) {
  foreColor_ = color;
  Gauge()->setForeColor(ColorToQColor(color));
}

void TGauge::setBackColor(TColor color) {
  backColor_ = color;
  Gauge()->setBackColor(ColorToQColor(color));
}

void TGauge::setBorderStyle(TBorderStyle style) {
  Gauge()->setBorderStyle(style == TBorderStyle::bsNone ? GaugeWidget::BorderStyle::None
                                                        : GaugeWidget::BorderStyle::Single);
}

void TGauge::ApplyFont() {
  TControl::ApplyFont();
  Gauge()->setTextColor(ColorToQColor(Font()->Color()));
}
