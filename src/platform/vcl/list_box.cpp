#include "platform/vcl/list_box.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Gives every row the list box's item height.
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(QObject* parent, const int* height)
      : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(*height_);
    return size;
  }

 private:
  const int* height_;
};

}  // namespace

int TStrings::Add(const std::string& text) {
  list_->addItem(QString::fromStdString(text));
  return list_->count() - 1;
}

int TStrings::Count() const { return list_->count(); }

void TStrings::Clear() { list_->clear(); }

std::string TStrings::Strings(int index) const {
  const QListWidgetItem* item = list_->item(index);
  return item ? item->text().toStdString() : std::string();
}

TListBox::TListBox(TComponent* owner) : TControl(owner, new QListWidget), items_(List()) {
  QListWidget* list = List();
  list->setFocusPolicy(Qt::StrongFocus);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setUniformItemSizes(true);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list->setItemDelegate(new FixedHeightDelegate(list, &itemHeight_));
  // A mouse click on an item counts even when the item was selected already;
  // a selection moved with the keyboard counts when it moves.
  QObject::connect(list, &QListWidget::itemClicked, [this] { Click(); });
  QObject::connect(list, &QListWidget::itemSelectionChanged, [this] {
    if (!settingInCode_ && QApplication::mouseButtons() == Qt::NoButton) Click();
  });
}

QListWidget* TListBox::List() const { return static_cast<QListWidget*>(Widget()); }

int TListBox::ItemIndex() const { return List()->currentRow(); }

void TListBox::setItemIndex(int index) {
  QListWidget* list = List();
  // Making a row current scrolls it into view, and at every scroll the view
  // asks the window system where the pointer is, to move its hover mark. That
  // round trip waits while the window manager is busy with a window being
  // mapped, as the main window is when its activation selects a row. A
  // scroll made by the program leaves the pointer where it was: its next
  // move puts the hover mark right.
  QScrollBar* scrollBar = list->verticalScrollBar();
  const char* const signal = SIGNAL(valueChanged(int));
  const char* const slot = SLOT(verticalScrollbarValueChanged(int));
  const bool watching = QObject::disconnect(scrollBar, signal, list, slot);
  settingInCode_ = true;
  list->setCurrentRow(index);
  settingInCode_ = false;
  if (watching) QObject::connect(scrollBar, signal, list, slot);
}

bool TListBox::Selected(int index) const {
  const QListWidgetItem* item = List()->item(index);
  return item && item->isSelected();
}

void TListBox::setItemHeight(int height) {
  itemHeight_ = height;
  ApplyItemHeight();
}

void TListBox::ApplyFont() {
  TControl::ApplyFont();
  ApplyItemHeight();
}

void TListBox::ApplyItemHeight() {
  List()->doItemsLayout();
  List()->viewport()->update();
}
