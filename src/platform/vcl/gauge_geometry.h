#pragma once
// The share of a percentage gauge that is filled, as a percentage, as a bar
// width and as a pie slice. Progress is taken within minValue..maxValue; an
// empty range (max <= min) shows nothing filled.

// Qt angles are sixteenths of a degree, counter-clockwise from 3 o'clock.
inline constexpr int kGaugePieStartAngle = 90 * 16;  // 12 o'clock
inline constexpr int kGaugeFullCircle = 360 * 16;

// 0 to 100, rounded down.
int GaugePercentDone(int progress, int minValue, int maxValue);

// The filled width, 0 to width, of a bar width pixels wide.
int GaugeBarFillWidth(int progress, int minValue, int maxValue, int width);

// The span of the filled slice from kGaugePieStartAngle; negative, since the
// slice grows clockwise. 0 when nothing is filled, -kGaugeFullCircle when all is.
int GaugePieSpan(int progress, int minValue, int maxValue);
