#pragma once
// A percentage gauge: a horizontal bar or a pie that fills the share Progress
// of MinValue..MaxValue in the fore colour over the back colour, with the
// percentage ("45%") written in the middle in the widget's font. The pie's
// slice starts at 12 o'clock and grows clockwise; outside its ellipse the
// parent shows through.
#include <QColor>
#include <QWidget>

class QPainter;
class QPainterPath;

class GaugeWidget : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { HorizontalBar, Pie };
  enum class BorderStyle { None, Single };

  explicit GaugeWidget(QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  void setKind(Kind kind);

  int minValue() const { return minValue_; }
  int maxValue() const { return maxValue_; }
  // A range change keeps Progress within the new range.
  void setMinValue(int value);
  void setMaxValue(int value);

  // Kept within MinValue..MaxValue.
  int progress() const { return progress_; }
  void setProgress(int progress);
  int percentDone() const;

  QColor foreColor() const { return foreColor_; }
  void setForeColor(const QColor& color);
  QColor backColor() const { return backColor_; }
  void setBackColor(const QColor& color);
  // The colour of the percentage text (the font's colour).
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);

  // Single: a one-pixel black frame around the gauge.
  BorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(BorderStyle style);

  bool showText() const { return showText_; }
  void setShowText(bool show);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintText(QPainter& painter, const QRect& box, const QPainterPath& filled);

  Kind kind_ = Kind::HorizontalBar;
  int minValue_ = 0;
  int maxValue_ = 100;
  int progress_ = 0;
  QColor foreColor_ = Qt::black;
  QColor backColor_ = Qt::white;
  QColor textColor_ = Qt::black;
  BorderStyle borderStyle_ = BorderStyle::Single;
  bool showText_ = true;
  int announcedPercent_ = 0;  // the percentage assistive technology last heard of
};
