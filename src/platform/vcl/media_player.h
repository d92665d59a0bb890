#pragma once
// TMediaPlayer: a row of transport buttons for a media device. The device
// itself (opening, playing) is attached by the program's CD switch.
#include <string>
#include <vector>

#include "platform/vcl/control.h"

enum class TMPBtnType {
  btPlay,
  btPause,
  btStop,
  btNext,
  btPrev,
  btStep,
  btBack,
  btRecord,
  btEject
};

class TMediaPlayer : public TControl {
 public:
  explicit TMediaPlayer(TComponent* owner);
  void SetBounds(int left, int top, int width, int height) override;

  void setVisibleButtons(const std::vector<TMPBtnType>& buttons);
  const std::vector<TMPBtnType>& VisibleButtons() const { return visibleButtons_; }

 private:
  void Layout();

  std::vector<TMPBtnType> visibleButtons_;
  std::vector<QWidget*> buttons_;
};
