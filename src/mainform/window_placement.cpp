#include "mainform/window_placement.h"

#include <algorithm>

bool UsableWindowBounds(const TRect& window, const TRect& desktop) {
  if (window.Width() < kMinWindowSide || window.Height() < kMinWindowSide) return false;
  const int visibleWidth =
      std::min(window.Right, desktop.Right) - std::max(window.Left, desktop.Left);
  const int visibleHeight =
      std::min(window.Bottom, desktop.Bottom) - std::max(window.Top, desktop.Top);
  return visibleWidth >= kMinWindowSide && visibleHeight >= kMinWindowSide;
}

bool FillsDesktop(const TRect& window, const TRect& desktop) {
  return window.Left <= desktop.Left + kMaximisedSlack &&
         window.Top <= desktop.Top + kMaximisedSlack &&
         window.Right >= desktop.Right - kMaximisedSlack &&
         window.Bottom >= desktop.Bottom - kMaximisedSlack;
}
