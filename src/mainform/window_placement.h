#pragma once
// Where to put a window whose bounds are read back from the settings file. A
// file written on a larger screen, edited by hand or damaged must not leave
// the window off the desktop or too small to take hold of; and bounds that
// a maximised window wrote should leave the next run's window maximised.
#include "platform/vcl/rect.h"

// The smallest window side, and the smallest part of the window's top strip
// (its title bar) on the desktop each way, that the user can still find and
// drag.
inline constexpr int kMinWindowSide = 32;
// How far a maximised window's client area may stay off each edge of the
// desktop: its frame and title bar.
inline constexpr int kMaximisedSlack = 64;

// The window no wider and no higher than the desktop, at the same place.
TRect CutToDesktopSize(const TRect& window, const TRect& desktop);
// Whether the window is large enough to take hold of and its title bar can
// be reached: the frame's top edge lies on the desktop with kMinWindowSide
// rows of the desktop under it, and kMinWindowSide of the window's width lie
// on the desktop.
bool TitleBarOnDesktop(const TRect& window, const TRect& desktop);
// Whether `window` covers the desktop as a maximised window does.
bool FillsDesktop(const TRect& window, const TRect& desktop);
