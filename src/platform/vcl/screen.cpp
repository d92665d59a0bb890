/*
 * Answers size and placement questions from Qt's primary screen; with no such screen every answer
 * is zero.
 */
#include "platform/vcl/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
TScreen theScreen;
}  // namespace

TScreen* Screen = &theScreen;

int TScreen::Width() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

int TScreen::Height() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

TRect TScreen::DesktopRect() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  // Covers the whole virtual desktop, so left or top can be negative when a screen lies left of or
  // above the primary one.
  const QRect area = screen->availableVirtualGeometry();
  return Bounds(area.x(), area.y(), area.width(), area.height());
}
