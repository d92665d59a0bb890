#pragma once
// TScreen: the desktop that windows are placed on, asked of the window
// system at each call so that a screen plugged in or out is seen at once.
#include "platform/vcl/rect.h"

class TScreen {
 public:
  // The primary screen's size in pixels.
  int Width() const;
  int Height() const;
  // The part of all screens together that windows may use (without panels
  // and docks).
  TRect DesktopRect() const;
};

extern TScreen* Screen;
