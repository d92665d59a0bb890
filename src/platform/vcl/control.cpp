/*
 * Ties a component to one QWidget, storing caption, hint, colour and font and pushing changes
 * through the Apply hooks. A font change runs down the tree: the font's OnChange restyles the
 * widget, then children that follow their parent take over the new font. The accessible name is
 * worked out anew when a text it draws on changes.
 */
#include "platform/vcl/control.h"

#include <QPalette>
#include <algorithm>
#include <utility>

#include "platform/vcl/application.h"

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
  font_.OnChange = [this] { FontChanged(); };
  widget_->setAttribute(Qt::WA_NoMousePropagation, false);
}

TControl::~TControl() {
  // Children may have another owner and outlive this control, so they must not keep a pointer to
  // it.
  for (TControl* child : children_) child->parent_ = nullptr;
  if (parent_) std::erase(parent_->children_, this);
  // Qt deletes the child widgets inside this one too. Their controls hold QPointers, which turn
  // null, so their own destructors then delete nothing.
  delete widget_.data();
}

void TControl::setParent(TControl* parent) {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    // QWidget::setParent moves the widget to the origin and hides it, so the geometry is saved and
    // put back and the widget shown again.
    const QRect geometry = widget_->geometry();
    widget_->setParent(parent_->ClientWidget());
    widget_->setGeometry(geometry);
    if (visible_) widget_->show();
    if (parentFont_) ParentFontChanged();
  }
}

void TControl::setName(const std::string& name) {
  TComponent::setName(name);
  widget_->setObjectName(QString::fromStdString(name));
  UpdateAccessibleName();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes become 0, so a width computed as -5 gives an empty control.
  widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TControl::setVisible(bool visible) {
  // The flag is kept even if the widget is not shown yet; setParent reads it later.
  visible_ = visible;
  // A top-level widget is shown by its form; a child follows its flag.
  if (widget_->parentWidget() || !visible) widget_->setVisible(visible);
}

void TControl::setCaption(const std::string& caption) {
  caption_ = caption;
  ApplyCaption();
  UpdateAccessibleName();
}

void TControl::setHint(const std::string& hint) {
  hint_ = hint;
  widget_->setToolTip(showHint_ ? QString::fromStdString(hint) : QString());
  UpdateAccessibleName();
}

void TControl::setShowHint(bool show) {
  showHint_ = show;
  // Going through setHint with the stored text sets or clears the tool tip.
  setHint(hint_);
}

void TControl::setColor(TColor color) {
  color_ = color;
  // From here on Color() no longer reports the parent's colour.
  ownColor_ = true;
  ApplyColor();
}

void TControl::setParentFont(bool follow) {
  parentFont_ = follow;
  if (follow) ParentFontChanged();
}

void TControl::setTabStop(bool on) { widget_->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

void TControl::Click() {
  if (OnClick) Application->Guard([&] { OnClick(this); });
}

void TControl::ApplyCaption() {}

void TControl::ApplyColor() {
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, ColorToQColor(color_));
  widget_->setPalette(palette);
  // Without this Qt would not paint the Window colour for a child widget.
  widget_->setAutoFillBackground(true);
}

void TControl::ApplyFont() {
  EnsureFontSubstitutions();
  const QFont font = font_.ToQFont();
  const QColor text = ColorToQColor(font_.Color());
  // Re-applying an equal font would still re-polish the widget.
  if (widget_->font() == font && widget_->palette().color(QPalette::WindowText) == text) return;
  widget_->setFont(font);
  QPalette palette = widget_->palette();
  // Widgets differ in the role they draw text with, so all three are set.
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Text, text);
  widget_->setPalette(palette);
}

void TControl::UpdateAccessibleName() {
  const std::string& text = !accessibleName_.empty() ? accessibleName_
                            : !caption_.empty()      ? caption_
                            : !hint_.empty()         ? hint_
                                                     : accessibleKind_;
  const QString name = QString::fromStdString(text).trimmed();
  const QString description = QString::fromStdString(caption_.empty() ? "" : hint_).trimmed();
  // A control whose focus goes to an inner widget (the box of a spin edit)
  // names that one too, since that is what a screen reader reads.
  for (QWidget* widget : {widget_.data(), widget_->focusProxy()}) {
    if (!widget) continue;
    // With the caption "Open" and no other name, the name is left empty and Qt reads the text
    // itself. A caption " OK " differs from its trimmed form, so "OK" is written.
    const bool ownText = widget == widget_.data() && ShowsCaptionAsText() &&
                         name == QString::fromStdString(caption_);
    const QString set = ownText ? QString() : name;
    // Qt tells assistive technology of every write, equal or not.
    if (widget->accessibleName() != set) widget->setAccessibleName(set);
    if (widget->accessibleDescription() != description)
      widget->setAccessibleDescription(description);
  }
}

void TControl::setAccessibleName(const std::string& name) {
  accessibleName_ = name;
  UpdateAccessibleName();
}

void TControl::setAccessibleKind(std::string kind) {
  accessibleKind_ = std::move(kind);
  UpdateAccessibleName();
}

void TControl::FontChanged() {
  // A change made on the control itself ends its following; one that ParentFontChanged brings in
  // does not.
  if (!followingParent_) parentFont_ = false;
  ApplyFont();
  for (TControl* child : children_)
    if (child->parentFont_) child->ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parent_) return;
  // Assigning can come back through OnChange to FontChanged, which would otherwise take it for the
  // control's own change and switch ParentFont off.
  followingParent_ = true;
  if (font_.SameAs(*parent_->Font()))
    ApplyFont();  // the widget may still carry Qt's default font
  else
    font_.Assign(*parent_->Font());
  followingParent_ = false;
}
