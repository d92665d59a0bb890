#pragma once
// A needle gauge in the manner of a speedometer: a half-circle dial marked
// "0" at its left end, "50%" at its top and "100" at its right end, ticks
// every tenth of the range, the caption inside the dial and a needle from
// the pivot at the bottom centre to Value. The dial lies inside the inner
// margins; back colour behind, fore colour for the marks and the needle.
#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

class QPainter;
struct NeedleDial;

class NeedleGaugeWidget : public QWidget {
  Q_OBJECT

 public:
  explicit NeedleGaugeWidget(QWidget* parent = nullptr);

  // Kept as given; the needle pins at the nearer end when outside Min..Max.
  int value() const { return value_; }
  void setValue(int value);
  int minValue() const { return minValue_; }
  void setMinValue(int value);
  int maxValue() const { return maxValue_; }
  void setMaxValue(int value);

  // In pixels.
  int needleWidth() const { return needleWidth_; }
  void setNeedleWidth(int width);

  QColor backColor() const { return backColor_; }
  void setBackColor(const QColor& color);
  QColor foreColor() const { return foreColor_; }
  void setForeColor(const QColor& color);

  // Pixels kept free between the widget's edges and the dial.
  QMargins innerMargins() const { return inner_; }
  void setInnerTop(int pixels);
  void setInnerLeft(int pixels);
  void setInnerRight(int pixels);
  void setInnerBottom(int pixels);

  QString caption() const { return caption_; }
  void setCaption(const QString& caption);

  QSize sizeHint() const override { return QSize(221, 100); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintScale(QPainter& painter, const NeedleDial& dial);
  void paintNeedle(QPainter& painter, const NeedleDial& dial);

  int value_ = 0;
  int minValue_ = 0;
  int maxValue_ = 100;
  int needleWidth_ = 3;
  QColor backColor_ = Qt::yellow;
  QColor foreColor_ = Qt::black;
  QMargins inner_{10, 10, 10, 10};
  QString caption_;
};
