#pragma once
// Draws the framework's 3-D bevels: a lowered edge is dark at the top left
// and light at the bottom right, a raised edge the other way round.
#include <QRect>

class QPainter;

enum class TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

// Draws one bevel of `width` pixels just inside rect; returns the rect inside it.
QRect DrawBevel(QPainter& painter, QRect rect, TPanelBevel bevel, int width = 1);

// Draws an etched frame just inside rect: a grey outline with a white one
// beside it, one pixel down and right (a lowered frame reads as a groove, a
// raised one as a ridge, the colours swapped).
void DrawEtchedFrame(QPainter& painter, QRect rect, TPanelBevel bevel = TPanelBevel::bvLowered);
