#pragma once
// TImage: a picture in a frame. Without Stretch the picture keeps its own size
// in the frame's top left corner; with Stretch it fills the frame.
#include <QIcon>

#include "platform/vcl/control.h"

class TImage : public TControl {
 public:
  explicit TImage(TComponent* owner);
  void SetBounds(int left, int top, int width, int height) override;

  bool Stretch() const { return stretch_; }
  void setStretch(bool on);

  void setPicture(const QIcon& picture);
  bool HasPicture() const { return !picture_.isNull(); }

 private:
  void ShowPicture();

  QIcon picture_;
  bool stretch_ = false;
};
