#pragma once
// An 8-bit palette picture, the form every image of the service takes before it is encoded as GIF.

#include <array>
#include <cstdint>
#include <vector>

#include "Types.h"

struct TIndexedImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;        // row by row
  std::array<TAlphaColor, 256> Palette{};  // alpha ignored; the transparent index marks transparency
  int TransparentIndex = -1;               // -1: opaque picture

  TIndexedImage() = default;
  TIndexedImage(int width, int height, std::uint8_t fill)
      : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, fill) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
  std::uint8_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  void Set(int x, int y, std::uint8_t index) {
    if (Contains(x, y)) Pixels[static_cast<std::size_t>(y) * Width + x] = index;
  }
  void FillRect(int left, int top, int width, int height, std::uint8_t index) {
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) Set(x, y, index);
  }
};
