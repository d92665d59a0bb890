#pragma once
// Runs an action once a window has been painted for the first time, in the
// event loop's next pass after the paint (so that the paint reaches the
// screen first).
#include <functional>

class QWidget;

void AfterFirstPaint(QWidget* window, std::function<void()> action);
