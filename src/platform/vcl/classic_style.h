#pragma once
// The one widget style the forms are drawn in, whatever the desktop's style
// and theme: Qt's plain "Windows" style, with the classic drawing of our own
// for what it draws otherwise. Push buttons have a black outline (a heavier
// one for the default button), a 2-pixel white and grey bevel and a flat
// silver face; tool buttons (speed, spin, media player buttons) a 1-pixel
// bevel that sinks when pressed; focus is a dotted rectangle; disabled text
// and glyphs are etched; nothing changes under the mouse. Message boxes centre
// their buttons and show classic icons.
#include <QFont>
#include <QProxyStyle>

class ClassicStyle : public QProxyStyle {
 public:
  ClassicStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                    bool enabled, const QString& text,
                    QPalette::ColorRole textRole = QPalette::NoRole) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                              const QStyleOption* option) const override;
  QPalette standardPalette() const override;
  void polish(QWidget* widget) override;
  using QProxyStyle::polish;
};

// Before the QApplication is made: the desktop's theme (fonts, palette, style
// sheet of a platform theme plug-in) is not taken over.
void IgnoreDesktopTheme();

// Makes the classic style, scheme and `font` the application's (tool tips
// too), in place of whatever the desktop or QT_STYLE_OVERRIDE chose, and
// keeps them while it lives: a desktop theme that applies its own settings
// later (a platform theme plug-in does so once the event loop runs, and on
// every change of its settings) is undone as soon as the application hears
// of the change.
class ClassicLook : public QObject {
 public:
  explicit ClassicLook(const QFont& font);
  ~ClassicLook() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();

  QFont font_;
  bool applying_ = false;
};
