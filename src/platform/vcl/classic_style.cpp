/*
 * Draws Qt widgets in a flat, bevelled look and keeps the whole application in it. The style
 * answers the painting calls and metrics it knows from the shared palette and passes the rest to
 * its base style. The look object then puts style, palette and font on the application and puts
 * them back whenever Qt reports a change of font or palette. The desktop settings must be switched
 * off before the QApplication is built, while the look object needs a living one.
 */
#include "platform/vcl/classic_style.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolTip>

#include "platform/vcl/classic_drawing.h"
#include "platform/vcl/classic_icons.h"
#include "platform/vcl/classic_scheme.h"

namespace {

// The push shift serves both pixelMetric and the caption drawing in drawControl, so the two cannot
// drift apart.
constexpr int kPushShift = 1, kRadioSize = 12, kCheckSize = 13;

// A checked toggle button (State_On) counts as pressed, so it stays sunk after the mouse is
// released.
bool Pressed(const QStyleOption* option) {
  return option->state & (QStyle::State_Sunken | QStyle::State_On);
}

// The colour of focus dots: black, or white over a dark (highlighted) ground.
QColor FocusDots(const QStyleOption* option) {
  // The cast gives null for another kind of option, which then takes the palette's shadow colour.
  // Lightness runs from 0 to 255: navy (0, 0, 128) has 64 and gets white dots, silver has 192 and
  // does not.
  if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option))
    if (focus->backgroundColor.isValid() && focus->backgroundColor.lightness() < 100)
      return Qt::white;
  return option->palette.color(QPalette::Active, QPalette::Shadow);
}

}  // namespace

// The proxy takes ownership of the base style created here.
ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {
  setObjectName(QStringLiteral("classic"));
}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case PE_PanelButtonCommand:
      // The default-button flag is not looked up at this level, so the plain outline is drawn;
      // CE_PushButtonBevel passes the real one.
      DrawClassicPushButton(*painter, option->rect, option->palette, Pressed(option), false);
      return;
    case PE_PanelButtonTool:
    case PE_PanelButtonBevel:
      DrawClassicToolButton(*painter, option->rect, option->palette, Pressed(option));
      return;
    case PE_FrameDefaultButton:
      return;  // part of the button's own drawing
    case PE_FrameFocusRect:
      DrawDottedRect(*painter, option->rect, FocusDots(option));
      return;
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight: {
      const int direction = element == PE_IndicatorArrowUp     ? Qt::UpArrow
                            : element == PE_IndicatorArrowDown ? Qt::DownArrow
                            : element == PE_IndicatorArrowLeft ? Qt::LeftArrow
                                                               : Qt::RightArrow;
      DrawClassicArrow(*painter, option->rect, option->palette, direction,
                       option->state & State_Enabled);
      return;
    }
    case PE_IndicatorRadioButton:
      DrawClassicRadioButton(*painter, option->rect, option->palette, option->state & State_On,
                             option->state & State_Enabled);
      return;
    // State_NoChange, the half state of a three-state box, is passed on beside State_On, so such a
    // box is not reported as unchecked.
    case PE_IndicatorCheckBox:
      DrawClassicCheckBox(*painter, option->rect, option->palette,
                          option->state & (State_On | State_NoChange),
                          option->state & State_Enabled);
      return;
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  switch (element) {
    case CE_PushButtonBevel:
      // An option of another type cannot be read as a button, so it leaves the switch for the base
      // style.
      if (!button) break;
      // A flat button shows no bevel until it is pressed or checked.
      if ((button->features & QStyleOptionButton::Flat) && !Pressed(option)) return;
      DrawClassicPushButton(*painter, option->rect, option->palette, Pressed(option),
                            button->features & QStyleOptionButton::DefaultButton);
      return;
    case CE_PushButton: {
      if (!button) break;
      // Bevel, caption and focus dots are painted in this order, each over the last. Going through
      // proxy() lets a style wrapped around this one take part.
      proxy()->drawControl(CE_PushButtonBevel, option, painter, widget);
      // The caption moves down and right while pressed; the base style is
      // told it is not, so it does not move it again.
      QStyleOptionButton label = *button;
      label.rect = subElementRect(SE_PushButtonContents, button, widget);
      if (Pressed(option)) {
        label.rect.translate(kPushShift, kPushShift);
        label.state &= ~(State_Sunken | State_On);
      }
      proxy()->drawControl(CE_PushButtonLabel, &label, painter, widget);
      if (option->state & State_HasFocus) {
        // The default button's heavier outline lies inside its rectangle, so its dots sit one
        // pixel further in: on a 75 by 25 button they enclose 67 by 17 pixels, or 65 by 15 on a
        // default one.
        const int inset = button->features & QStyleOptionButton::DefaultButton ? 5 : 4;
        DrawDottedRect(*painter, option->rect.adjusted(inset, inset, -inset, -inset),
                       option->palette.color(QPalette::Active, QPalette::Shadow));
      }
      return;
    }
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage:
      painter->fillRect(option->rect, option->palette.color(
                                          QPalette::Active,
                                          Pressed(option) ? QPalette::Shadow : QPalette::Button));
      return;
    default:
      break;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void ClassicStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                const QPalette& palette, bool enabled, const QString& text,
                                QPalette::ColorRole textRole) const {
  // Only disabled text is etched. That path takes fixed palette roles and leaves textRole aside.
  if (enabled || text.isEmpty()) {
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    return;
  }
  // Etched: grey over white, one pixel down and right.
  const QPen pen = painter->pen();
  // The light copy must come first: where the two overlap the dark text has to win, or the letters
  // would be eaten away.
  painter->setPen(palette.color(QPalette::Active, QPalette::Light));
  painter->drawText(rect.translated(1, 1), flags, text);
  painter->setPen(palette.color(QPalette::Active, QPalette::Dark));
  painter->drawText(rect, flags, text);
  // The painter belongs to the caller, who goes on drawing with its own pen.
  painter->setPen(pen);
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
  switch (metric) {
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
      return kPushShift;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return kRadioSize;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
      return kCheckSize;
    case PM_ButtonDefaultIndicator:
      return 0;  // the heavier outline lies inside the button
    case PM_MessageBoxIconSize:
      return 32;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_MessageBox_CenterButtons:
      return 1;
    case SH_EtchDisabledText:
      return 1;
    case SH_DitherDisabledText:
      return 0;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

QIcon ClassicStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
  // A null icon means there is no classic drawing for this request, and the base style's icon is
  // used.
  const QIcon classic = ClassicMessageIcon(icon);
  return classic.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : classic;
}

QPixmap ClassicStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                          const QStyleOption* option) const {
  if (mode != QIcon::Disabled) return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
  return QPixmap::fromImage(EtchedGlyph(pixmap.toImage()));
}

// This is the same palette that ClassicLook sets, so the style's default and the application's
// colours agree.
QPalette ClassicStyle::standardPalette() const { return ClassicPalette(); }

void ClassicStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  // Done after the base call, so a hover attribute the base style sets does not survive; without
  // it Qt does not repaint a widget merely because the mouse enters or leaves.
  widget->setAttribute(Qt::WA_Hover, false);
}

void IgnoreDesktopTheme() { QGuiApplication::setDesktopSettingsAware(false); }

// The first Apply runs before the filter is installed, so the changes it makes are not reported
// back here.
ClassicLook::ClassicLook(const QFont& font) : font_(font) {
  Apply();
  qApp->installEventFilter(this);
}

// The application must still exist at this point, so this object has to go before it.
ClassicLook::~ClassicLook() { qApp->removeEventFilter(this); }

bool ClassicLook::eventFilter(QObject* watched, QEvent* event) {
  // A filter on the application sees the events of every object in it, hence the test of the
  // receiver. Returning false lets the event travel on.
  if (watched == qApp && (event->type() == QEvent::ApplicationFontChange ||
                          event->type() == QEvent::ApplicationPaletteChange))
    Apply();
  return false;
}

void ClassicLook::Apply() {
  // The setters below can raise the very events that eventFilter answers; without this flag Apply
  // would call itself again.
  if (applying_) return;
  applying_ = true;
  // The style sheet goes first: while one is set, Qt wraps the application's style in its own, and
  // the cast below would not find ClassicStyle.
  if (!qApp->styleSheet().isEmpty()) qApp->setStyleSheet(QString());
  // QApplication takes ownership of the new style and deletes the one it replaces.
  if (!dynamic_cast<ClassicStyle*>(QApplication::style())) QApplication::setStyle(new ClassicStyle);
  const QPalette classic = ClassicPalette();
  // Palette and font are set after the style, and only if they differ, so a change event that
  // arrives late finds nothing left to do.
  if (QApplication::palette() != classic) QApplication::setPalette(classic);
  if (QApplication::font() != font_) QApplication::setFont(font_);
  // Tool tips keep a palette and font of their own.
  QToolTip::setPalette(classic);
  QToolTip::setFont(font_);
  applying_ = false;
}
