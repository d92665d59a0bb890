/*
 * Shows the caption in a QLabel and, while auto-size is on, fits the control to it. Setters for
 * caption, font and wrapping apply their change first and then call AdjustSize, which measures
 * with the widget's current font.
 */
#include "platform/vcl/label.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
QLabel* AsLabel(QWidget* w) { return static_cast<QLabel*>(w); }
}  // namespace

TLabel::TLabel(TComponent* owner) : TControl(owner, new QLabel) {
  AsLabel(Widget())->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Otherwise QLabel would guess the format and could render a caption containing tags as rich
  // text.
  AsLabel(Widget())->setTextFormat(Qt::PlainText);
  Widget()->setFocusPolicy(Qt::NoFocus);
}

void TLabel::setAutoSize(bool on) {
  autoSize_ = on;
  AdjustSize();
}

void TLabel::setWordWrap(bool on) {
  wordWrap_ = on;
  AsLabel(Widget())->setWordWrap(on);
  AdjustSize();
}

void TLabel::setAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Qt::Alignment horizontal = alignment == TAlignment::taCenter         ? Qt::AlignHCenter
                             : alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                                       : Qt::AlignLeft;
  AsLabel(Widget())->setAlignment(horizontal | Qt::AlignTop);
}

void TLabel::ApplyCaption() {
  AsLabel(Widget())->setText(QString::fromStdString(Caption()));
  AdjustSize();
}

void TLabel::ApplyFont() {
  TControl::ApplyFont();
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!autoSize_) return;
  const QFontMetrics metrics(Widget()->font());
  const QString text = QString::fromStdString(Caption());
  if (wordWrap_) {
    // Wrapping keeps the width and adjusts only the height; 10000 is just ample room to measure
    // in. An empty caption still gets one line.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, Width(), 10000), Qt::TextWordWrap, text);
    setHeight(std::max(bounds.height(), metrics.height()));
  } else {
    // The top left corner stays put, and an empty caption keeps a width of 4 pixels.
    SetBounds(Left(), Top(), std::max(metrics.horizontalAdvance(text), 4), metrics.height());
  }
}
