#pragma once
// The window icon's pixels at each of its sizes, drawn at build time from the
// desktop icon (cmake/icon_pixels.cpp): 32-bit ARGB, not premultiplied, line
// by line.
#include <cstdint>
#include <span>

struct IconPixels {
  int size;  // width and height
  const uint32_t* argb;
};

std::span<const IconPixels> WindowIconPixels();
