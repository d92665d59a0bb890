#pragma once
// A die showing one face of 1 to 6 pips. The face is filled with the fill
// colour and framed by the die's top, left and right sides in their own
// colours; the back colour fills the widget around the die.
#include <QColor>
#include <QWidget>

class DieFaceWidget : public QWidget {
  Q_OBJECT

 public:
  explicit DieFaceWidget(QWidget* parent = nullptr);

  // Values below 1 show 1 and values above 6 show 6.
  int value() const { return value_; }
  void setValue(int value);

  QColor fillColor() const { return fillColor_; }
  void setFillColor(const QColor& color);
  QColor backColor() const { return backColor_; }
  void setBackColor(const QColor& color);
  QColor topSideColor() const { return topSideColor_; }
  void setTopSideColor(const QColor& color);
  QColor rightSideColor() const { return rightSideColor_; }
  void setRightSideColor(const QColor& color);
  QColor leftSideColor() const { return leftSideColor_; }
  void setLeftSideColor(const QColor& color);
  QColor pipColor() const { return pipColor_; }
  void setPipColor(const QColor& color);

  QSize sizeHint() const override { return QSize(64, 64); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int value_ = 1;
  QColor fillColor_ = Qt::white;
  QColor backColor_ = Qt::white;
  QColor topSideColor_ = Qt::white;
  QColor rightSideColor_ = Qt::white;
  QColor leftSideColor_ = QColor(192, 192, 192);
  QColor pipColor_ = Qt::black;
};
