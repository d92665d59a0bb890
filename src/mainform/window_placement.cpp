/*
 * Plain rectangle arithmetic with no state: the settings reader asks FillsDesktop about the bounds
 * as stored, then cuts them to size and asks TitleBarOnDesktop about the result.
 */
#include "mainform/window_placement.h"

#include <algorithm>

TRect CutToDesktopSize(const TRect& window, const TRect& desktop) {
  return Bounds(window.Left, window.Top, std::min(window.Width(), desktop.Width()),
                std::min(window.Height(), desktop.Height()));
}

bool TitleBarOnDesktop(const TRect& window, const TRect& desktop) {
  if (window.Width() < kMinWindowSide || window.Height() < kMinWindowSide) return false;
  // Negative when the window lies wholly to one side, which the test below also rejects. On a
  // desktop from 0 to 1024, a window from 1000 to 1400 shows 24 columns and fails.
  const int visibleWidth =
      std::min(window.Right, desktop.Right) - std::max(window.Left, desktop.Left);
  return visibleWidth >= kMinWindowSide && window.Top >= desktop.Top &&
         window.Top + kMinWindowSide <= desktop.Bottom;
}

bool FillsDesktop(const TRect& window, const TRect& desktop) {
  return window.Left <= desktop.Left + kMaximisedSlack &&
         window.Top <= desktop.Top + kMaximisedSlack &&
         window.Right >= desktop.Right - kMaximisedSlack &&
         window.Bottom >= desktop.Bottom - kMaximisedSlack;
}
