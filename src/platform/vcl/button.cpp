#include "platform/vcl/button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include "platform/vcl/form.h"

namespace {

QPushButton* AsPush(QWidget* w) { return static_cast<QPushButton*>(w); }

// The form that holds a control, through its owners.
TForm* FormOf(TComponent* component) {
  for (TComponent* c = component; c; c = c->Owner())
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  return nullptr;
}

}  // namespace

TButton::TButton(TComponent* owner) : TControl(owner, new QPushButton) {
  Widget()->setFocusPolicy(Qt::StrongFocus);
  AsPush(Widget())->setAutoDefault(false);
  QObject::connect(AsPush(Widget()), &QPushButton::clicked, [this] { Click(); });
}

bool TButton::Default() const { return AsPush(Widget())->isDefault(); }

void TButton::setDefault(bool on) {
  AsPush(Widget())->setDefault(on);
  AsPush(Widget())->setAutoDefault(on);
}

void TButton::setCancel(bool on) {
  cancel_ = on;
  if (on) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), Widget()->window());
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, [this] {
      if (Enabled() && Visible()) Click();
    });
  }
}

void TButton::Click() {
  TControl::Click();
  if (modalResult_ != mrNone)
    if (TForm* form = FormOf(this)) form->setModalResult(modalResult_);
}

void TButton::ApplyCaption() { AsPush(Widget())->setText(QString::fromStdString(Caption())); }

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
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
  button->setFocusPolicy(Qt::NoFocus);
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
