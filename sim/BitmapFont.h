#pragma once
// A tiny 5 x 7 pixel font for the captions and time stamps of the service's pictures: drawn straight
// into palette pictures without anti-aliasing, the same on every machine and on any thread.

#include <QString>

#include "IndexedImage.h"

inline constexpr int GlyphWidth = 5;
inline constexpr int GlyphHeight = 7;
inline constexpr int GlyphAdvance = 6;

int TextWidth(const QString& text);
// Characters without a glyph leave a gap; scale > 1 draws every font pixel as a scale x scale block.
void DrawText(TIndexedImage& image, int left, int top, const QString& text, std::uint8_t colorIndex, int scale = 1);
