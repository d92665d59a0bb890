#pragma once
// TControl: a component with one Qt widget, placed at absolute pixel
// positions inside its parent's client area. Caption, hint, colour and font
// are kept here and pushed to the widget; a control whose ParentFont is on
// follows its parent's font until its own font is changed.
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/vcl/color.h"
#include "platform/vcl/component.h"
#include "platform/vcl/font.h"

class TControl : public TComponent {
 public:
  // Takes ownership of widget.
  TControl(TComponent* owner, QWidget* widget);
  ~TControl() override;

  QWidget* Widget() const { return widget_; }
  // The widget that holds child controls (the widget itself unless a control
  // has an inner client area).
  virtual QWidget* ClientWidget() const { return widget_; }

  TControl* Parent() const { return parent_; }
  void setParent(TControl* parent);
  const std::vector<TControl*>& Controls() const { return children_; }

  void setName(const std::string& name) override;

  int Left() const { return widget_->x(); }
  int Top() const { return widget_->y(); }
  int Width() const { return widget_->width(); }
  int Height() const { return widget_->height(); }
  void setLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void setTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void setWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void setHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  virtual void SetBounds(int left, int top, int width, int height);
  int ClientWidth() const { return ClientWidget()->width(); }
  int ClientHeight() const { return ClientWidget()->height(); }

  bool Visible() const { return visible_; }
  void setVisible(bool visible);
  void Show() { setVisible(true); }
  void Hide() { setVisible(false); }
  bool Enabled() const { return widget_->isEnabled(); }
  void setEnabled(bool enabled) { widget_->setEnabled(enabled); }

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  const std::string& Hint() const { return hint_; }
  void setHint(const std::string& hint);
  bool ShowHint() const { return showHint_; }
  void setShowHint(bool show);
  // The name assistive technology reads, where caption and hint do not tell
  // the control apart from its neighbours (two buttons with one hint); empty
  // goes back to the caption or hint.
  void setAccessibleName(const std::string& name);

  // A control without a colour of its own (from its kind or set) shows its
  // parent's colour, and reports it.
  TColor Color() const { return ownColor_ || !parent_ ? color_ : parent_->Color(); }
  void setColor(TColor color);
  bool ParentColor() const { return !ownColor_; }
  TFont* Font() { return &font_; }
  const TFont* Font() const { return &font_; }
  bool ParentFont() const { return parentFont_; }
  void setParentFont(bool follow);

  int HelpContext() const { return helpContext_; }
  void setHelpContext(int context) { helpContext_ = context; }
  bool TabStop() const { return widget_->focusPolicy() & Qt::TabFocus; }
  void setTabStop(bool on);

  void Repaint() { widget_->repaint(); }
  void Invalidate() { widget_->update(); }
  void SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

  TNotifyEvent OnClick;
  // Runs OnClick through the application's exception guard.
  virtual void Click();

 protected:
  // Hooks for the kinds of control: each pushes the state to its widget.
  virtual void ApplyCaption();
  // True for a control whose widget shows its caption as Qt's own text (a
  // button's, a label's, a window's title): Qt then names it by that text and
  // tells assistive technology of each change itself, so no second name is
  // set over it.
  virtual bool ShowsCaptionAsText() const { return false; }
  virtual void ApplyColor();
  virtual void ApplyFont();
  // Tells assistive technology what the control is: the name set for it, else
  // its caption, else its hint, else the words for its kind, without blanks
  // at either end; the hint goes with a caption as its description. Only a
  // change reaches the widget, so a reader hears of changes alone.
  void UpdateAccessibleName();
  // The words for the control's kind ("Calendar"), for one with neither
  // caption nor hint.
  void setAccessibleKind(std::string kind);

  // The colour the control starts with, before setColor is called.
  void InitColor(TColor color) {
    color_ = color;
    ownColor_ = true;
  }

 private:
  void FontChanged();
  void ParentFontChanged();

  QPointer<QWidget> widget_;
  TControl* parent_ = nullptr;
  std::vector<TControl*> children_;
  std::string caption_;
  std::string hint_;
  std::string accessibleKind_;
  std::string accessibleName_;
  bool showHint_ = true;
  bool visible_ = true;
  TColor color_ = clBtnFace;
  bool ownColor_ = false;
  TFont font_;
  bool parentFont_ = true;
  bool followingParent_ = false;
  int helpContext_ = 0;
};
