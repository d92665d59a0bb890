#include "platform/vcl/media_player.h"

#include <QStyle>
#include <QToolButton>

namespace {

QStyle::StandardPixmap IconOf(TMPBtnType type) {
  switch (type) {
    case TMPBtnType::btPlay:
      return QStyle::SP_MediaPlay;
    case TMPBtnType::btPause:
      return QStyle::SP_MediaPause;
    case TMPBtnType::btStop:
      return QStyle::SP_MediaStop;
    case TMPBtnType::btNext:
      return QStyle::SP_MediaSkipForward;
    case TMPBtnType::btPrev:
      return QStyle::SP_MediaSkipBackward;
    case TMPBtnType::btStep:
      return QStyle::SP_MediaSeekForward;
    case TMPBtnType::btBack:
      return QStyle::SP_MediaSeekBackward;
    case TMPBtnType::btRecord:
      return QStyle::SP_DialogYesButton;
    case TMPBtnType::btEject:
      return QStyle::SP_ArrowUp;
  }
  return QStyle::SP_MediaPlay;
}

}  // namespace

TMediaPlayer::TMediaPlayer(TComponent* owner) : TControl(owner, new QWidget) {
  Widget()->setFocusPolicy(Qt::NoFocus);
}

void TMediaPlayer::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  Layout();
}

void TMediaPlayer::setVisibleButtons(const std::vector<TMPBtnType>& buttons) {
  for (QWidget* b : buttons_) delete b;
  buttons_.clear();
  visibleButtons_ = buttons;
  for (TMPBtnType type : buttons) {
    auto* button = new QToolButton(Widget());
    button->setIcon(Widget()->style()->standardIcon(IconOf(type)));
    button->setFocusPolicy(Qt::NoFocus);
    button->show();
    buttons_.push_back(button);
  }
  Layout();
}

void TMediaPlayer::Layout() {
  if (buttons_.empty()) return;
  const int each = Width() / static_cast<int>(buttons_.size());
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setGeometry(static_cast<int>(i) * each, 0, each, Height());
}
