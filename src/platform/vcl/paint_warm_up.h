#pragma once
// While the window system maps a window that was just shown (the window
// manager frames and places it first: several milliseconds in which the
// program only waits), its controls are painted once, each into a scratch
// picture of its own. That loads the fonts the window draws and renders
// their glyphs into the toolkit's caches, so that the window's first real
// paint, when it is exposed, finds them ready.
//
// One control per pass of the event loop, so that the expose is handled as
// soon as it arrives; the warm-up ends then, or when the window closes.
class QWidget;

void WarmUpFirstPaint(QWidget* window);
