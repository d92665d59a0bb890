#include "platform/vcl/media_player.h"

#include <QToolButton>

#include "platform/vcl/glyphs.h"

namespace {

TGlyph GlyphOf(TMPBtnType type) {
  switch (type) {
    case TMPBtnType::btPlay:
      return TGlyph::MediaPlay;
    case TMPBtnType::btPause:
      return TGlyph::MediaPause;
    case TMPBtnType::btStop:
      return TGlyph::MediaStop;
    case TMPBtnType::btNext:
      return TGlyph::MediaNext;
    case TMPBtnType::btPrev:
      return TGlyph::MediaPrevious;
    default:
      return TGlyph::None;
  }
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
    button->setIcon(GlyphIcon(GlyphOf(type)));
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
