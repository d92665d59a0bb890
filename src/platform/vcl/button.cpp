#include "platform/vcl/button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>

#include "platform/vcl/form.h"

namespace {

QPushButton* AsPush(QWidget* w) { return static_cast<QPushButton*>(w); }

// A push button whose glyph sits 2 pixels from its left edge and whose
// caption is centred in the space right of the glyph.
class GlyphPushButton : public QPushButton {
 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QIcon glyph = option.icon;
    const QString caption = option.text;
    option.icon = QIcon();
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    // Glyph and caption move down and right while the button is pressed.
    const int shift =
        isDown() ? style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this) : 0;
    painter.translate(shift, shift);
    const QSize glyphSize = iconSize();
    int textLeft = 0;
    if (!glyph.isNull()) {
      const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
      const QRect glyphRect(2, (height() - glyphSize.height()) / 2, glyphSize.width(),
                            glyphSize.height());
      glyph.paint(&painter, glyphRect, Qt::AlignCenter, mode);
      textLeft = glyphRect.right() + 1;
    }
    if (!caption.isEmpty()) {
      const QRect textRect(textLeft, 0, width() - textLeft, height());
      style()->drawItemText(&painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                            isEnabled(), caption, QPalette::ButtonText);
    }
  }
};

// The form that holds a control, through its owners.
TForm* FormOf(TComponent* component) {
  for (TComponent* c = component; c; c = c->Owner())
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  return nullptr;
}

}  // namespace

TButton::TButton(TComponent* owner) : TButton(owner, new QPushButton) {}

void TButton::setDefault(bool on) {
  default_ = on;
  AsPush(Widget())->setDefault(on);
  AsPush(Widget())->setAutoDefault(on);
}

void TButton::setCancel(bool on) {
  cancel_ = on;
  // One shortcut per button, owned by the button: a second one for the same
  // key would make Esc ambiguous, and Qt then fires neither.
  if (on && !escape_) {
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), Widget());
    escape_->setContext(Qt::WindowShortcut);
    QObject::connect(escape_, &QShortcut::activated, [this] {
      if (Enabled() && Visible()) Click();
    });
  }
  if (escape_) escape_->setEnabled(on);
}

void TButton::Click() {
  TControl::Click();
  if (modalResult_ != mrNone)
    if (TForm* form = FormOf(this)) form->setModalResult(modalResult_);
}

void TButton::ApplyCaption() { AsPush(Widget())->setText(QString::fromStdString(Caption())); }

TButton::TButton(TComponent* owner, QPushButton* button) : TControl(owner, button) {
  Widget()->setFocusPolicy(Qt::StrongFocus);
  AsPush(Widget())->setAutoDefault(false);
  QObject::connect(AsPush(Widget()), &QPushButton::clicked, [this] { Click(); });
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner, new GlyphPushButton) {
  AsPush(Widget())->setIconSize(QSize(16, 16));
}

void TBitBtn::setKind(TBitBtnKind kind) {
  kind_ = kind;
  if (kind == TBitBtnKind::bkOK) {
    setGlyph(TGlyph::OkCheck);
    setCaption("OK");
    setModalResult(mrOk);
    setDefault(true);
  } else if (kind == TBitBtnKind::bkCancel) {
    setGlyph(TGlyph::CancelCross);
    setCaption("Cancel");
    setModalResult(mrCancel);
    setCancel(true);
  }
}

void TBitBtn::setGlyph(TGlyph glyph) { AsPush(Widget())->setIcon(GlyphIcon(glyph)); }

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner, new QToolButton) {
  auto* button = static_cast<QToolButton*>(Widget());
  // Tab reaches it and Space presses it; a click leaves the focus where it was.
  button->setFocusPolicy(Qt::TabFocus);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setAutoRaise(false);
  button->setIconSize(QSize(16, 16));
  QObject::connect(button, &QToolButton::clicked, [this] { Click(); });
}

void TSpeedButton::setGlyph(TGlyph glyph) {
  auto* button = static_cast<QToolButton*>(Widget());
  button->setIcon(GlyphIcon(glyph));
  button->setToolButtonStyle(Caption().empty() ? Qt::ToolButtonIconOnly
                                               : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::ApplyCaption() {
  static_cast<QToolButton*>(Widget())->setText(QString::fromStdString(Caption()));
}
