/*
 * Packs a colour into one signed integer and names the common ones at compile time. The sign alone
 * tells an RGB value from a system index.
 */
#pragma once
// TColor: 0x00BBGGRR for an RGB colour; a negative value -(n + 1) stands for
// system colour n, resolved through the classic scheme (classic_scheme.h).
#include <cstdint>

// A forward declaration is enough for the two conversions and spares users the Qt header.
class QColor;

using TColor = int32_t;

// Nothing is masked, so each part must be 0 to 255: a green of 256 would spill into blue. Within
// that range the result is never negative; clNavy is 128 << 16, or 0x800000.
inline constexpr TColor RgbColor(int r, int g, int b) { return r | (g << 8) | (b << 16); }
// The added 1 keeps index 0 below zero: clScrollBar is -1 and clBtnFace -16, which ColorToQColor
// turns back with -(-16 + 1) = 15.
inline constexpr TColor SystemColor(int n) { return -(n + 1); }

inline constexpr TColor clBlack = RgbColor(0, 0, 0);
inline constexpr TColor clMaroon = RgbColor(128, 0, 0);
inline constexpr TColor clGreen = RgbColor(0, 128, 0);
inline constexpr TColor clOlive = RgbColor(128, 128, 0);
inline constexpr TColor clNavy = RgbColor(0, 0, 128);
inline constexpr TColor clPurple = RgbColor(128, 0, 128);
inline constexpr TColor clTeal = RgbColor(0, 128, 128);
inline constexpr TColor clGray = RgbColor(128, 128, 128);
inline constexpr TColor clSilver = RgbColor(192, 192, 192);
inline constexpr TColor clRed = RgbColor(255, 0, 0);
inline constexpr TColor clLime = RgbColor(0, 255, 0);
inline constexpr TColor clYellow = RgbColor(255, 255, 0);
inline constexpr TColor clBlue = RgbColor(0, 0, 255);
inline constexpr TColor clFuchsia = RgbColor(255, 0, 255);
inline constexpr TColor clAqua = RgbColor(0, 255, 255);
inline constexpr TColor clWhite = RgbColor(255, 255, 255);

// System colours by their Windows index.
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clBtnHighlight = SystemColor(20);

QColor ColorToQColor(TColor color);
// The RGB value of a Qt colour (alpha dropped).
TColor QColorToColor(const QColor& color);
