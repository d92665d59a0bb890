#include "platform/vcl/spin_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/rtl/ascii.h"
#include "platform/vcl/form.h"

namespace {

constexpr int kArrowWidth = 15;
constexpr int kNoLengthLimit = 32767;  // QLineEdit's own default

// The box itself: Enter, the Up/Down keys and losing the focus go to the
// spin edit.
class SpinEditBox : public QLineEdit {
 public:
  SpinEditBox(QWidget* parent, TSpinEdit* spin) : QLineEdit(parent), spin_(spin) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (!spin_->PressDefaultButton()) event->ignore();
        return;
      case Qt::Key_Up:
        spin_->UpClick();
        return;
      case Qt::Key_Down:
        spin_->DownClick();
        return;
      default:
        QLineEdit::keyPressEvent(event);
    }
  }

  void focusOutEvent(QFocusEvent* event) override {
    // Only a move to another control of the window counts as leaving the
    // box; the window losing the focus to another one does not.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      spin_->ClampTypedValue();
    QLineEdit::focusOutEvent(event);
  }

 private:
  TSpinEdit* spin_;
};

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAccessibleName(name);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// A decimal number with an optional sign and surrounding blanks, or nothing.
std::optional<int> DecimalNumber(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.starts_with('+')) text.erase(0, 1);
  if (text.empty() || !(ascii::IsDigit(text[0]) || text[0] == '-')) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TForm* FormOf(TComponent* component) {
  for (TComponent* c = component; c; c = c->Owner())
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  return nullptr;
}

}  // namespace

TSpinEdit::TSpinEdit(TComponent* owner) : TControl(owner, new QWidget) {
  InitColor(clWindow);
  edit_ = new SpinEditBox(Widget(), this);
  edit_->setObjectName("Edit");
  // Digits and a sign only, but any count of them: a typed value outside the
  // range stays as typed until the box is left.
  edit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*"), edit_));
  up_ = ArrowButton(Widget(), Qt::UpArrow, "Up");
  down_ = ArrowButton(Widget(), Qt::DownArrow, "Down");
  QObject::connect(up_, &QToolButton::clicked, [this] { UpClick(); });
  QObject::connect(down_, &QToolButton::clicked, [this] { DownClick(); });
  Widget()->setFocusPolicy(Qt::StrongFocus);
  Widget()->setFocusProxy(edit_);
  setText("0");
}

void TSpinEdit::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  const int arrows = std::min(kArrowWidth, std::max(0, width / 2));
  const int upper = height / 2;
  edit_->setGeometry(0, 0, std::max(0, width - arrows), height);
  up_->setGeometry(width - arrows, 0, arrows, upper);
  down_->setGeometry(width - arrows, upper, arrows, height - upper);
}

int TSpinEdit::Clamped(int value) const {
  if (maxValue_ <= minValue_) return value;
  return std::clamp(value, minValue_, maxValue_);
}

int TSpinEdit::Value() const { return DecimalNumber(Text()).value_or(minValue_); }

void TSpinEdit::setValue(int value) { setText(std::to_string(Clamped(value))); }

int TSpinEdit::MaxLength() const {
  const int length = edit_->maxLength();
  return length == kNoLengthLimit ? 0 : length;
}

void TSpinEdit::setMaxLength(int length) {
  edit_->setMaxLength(length > 0 ? length : kNoLengthLimit);
}

std::string TSpinEdit::Text() const { return edit_->text().toStdString(); }

void TSpinEdit::setText(const std::string& text) { edit_->setText(QString::fromStdString(text)); }

void TSpinEdit::UpClick() { setValue(Value() + increment_); }

void TSpinEdit::DownClick() { setValue(Value() - increment_); }

void TSpinEdit::ClampTypedValue() {
  const std::optional<int> typed = DecimalNumber(Text());
  if (typed && Clamped(*typed) != *typed) setValue(*typed);
}

bool TSpinEdit::PressDefaultButton() {
  TForm* form = FormOf(Owner());
  return form && form->PressDefaultButton();
}

// Only the box's background role is set here; its font and text colour, like
// the arrows', come from the container that TControl dresses.
void TSpinEdit::ApplyColor() {
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, ColorToQColor(Color()));
  edit_->setPalette(palette);
}
