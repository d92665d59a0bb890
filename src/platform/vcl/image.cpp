#include "platform/vcl/image.h"

#include <QLabel>

namespace {
QLabel* AsLabel(QWidget* w) { return static_cast<QLabel*>(w); }
}  // namespace

TImage::TImage(TComponent* owner) : TControl(owner, new QLabel) {
  AsLabel(Widget())->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Widget()->setFocusPolicy(Qt::NoFocus);
}

void TImage::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  ShowPicture();
}

void TImage::setStretch(bool on) {
  stretch_ = on;
  ShowPicture();
}

void TImage::setPicture(const QIcon& picture) {
  picture_ = picture;
  ShowPicture();
}

void TImage::ShowPicture() {
  if (picture_.isNull()) {
    AsLabel(Widget())->clear();
    return;
  }
  // The picture's own size is the largest it comes in that is no larger than
  // the frame; a stretched small picture keeps its hard pixel edges.
  const QSize own = picture_.actualSize(Widget()->size());
  QPixmap pixmap = picture_.pixmap(own);
  if (stretch_ && !Widget()->size().isEmpty())
    pixmap = pixmap.scaled(Widget()->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  AsLabel(Widget())->setPixmap(pixmap);
}
