#pragma once
// TListBox: a list of text items, one selectable at a time. OnClick fires
// when the user clicks an item (also the one already selected) or moves the
// selection with the keyboard; setting ItemIndex in code does not fire it.
#include <string>

#include "platform/vcl/control.h"

class QListWidget;

class TListBox;

// The items of a list box.
class TStrings {
 public:
  explicit TStrings(QListWidget* list) : list_(list) {}
  int Add(const std::string& text);
  int Count() const;
  void Clear();
  std::string Strings(int index) const;
  std::string operator[](int index) const { return Strings(index); }

 private:
  QListWidget* list_;
};

class TListBox : public TControl {
 public:
  explicit TListBox(TComponent* owner);

  TStrings* Items() { return &items_; }
  int ItemIndex() const;
  void setItemIndex(int index);
  bool Selected(int index) const;
  int ItemHeight() const { return itemHeight_; }
  void setItemHeight(int height);

 protected:
  void ApplyFont() override;

 private:
  QListWidget* List() const;
  void ApplyItemHeight();

  TStrings items_;
  int itemHeight_ = 16;
  bool settingInCode_ = false;
};
