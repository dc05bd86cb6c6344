#pragma once
// The service's 100-step colour scale: pixel colours back to scale indices (index = intensity x 10 + 30),
// the ten intensity classes with their labels and colours, and text colours for coloured backgrounds.

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "Types.h"

// Reference colour of every scale index (alpha FF).
extern const std::array<TAlphaColor, 100> ScaleColors;

struct TExactScaleColor {
  TAlphaColor Color;
  int Scale;
};
// Colours the service draws slightly off the reference table; they convert directly.
extern const std::array<TExactScaleColor, 8> ExactScaleColors;

// One cell per combination of the top three bits of red, green and blue: the candidate indices whose
// reference colours lie near the cell, in index order. Filled once before the scan threads start.
inline constexpr int ColorCellCount = 512;
using TColorCells = std::array<std::vector<std::uint8_t>, ColorCellCount>;
extern TColorCells ColorCells;
int ColorCellOf(TAlphaColor color);

// Conversions that had to search all 100 colours (shown in the status view).
extern std::atomic<std::int64_t> FullColorSearchCount;

// Fills ColorCells from the resource "ColorBlock".
void CreateColorBlock();
// The same from the resource's text: "r,g,b=i i i" per line. A malformed number ends the load with a
// logged error and keeps the cells read so far; a line that is not one cell is skipped.
void CreateColorBlockFromText(const QString& text);
void FreeColorBlock();

// White, black and every grey carry no measurement.
bool IsGreyColor(TAlphaColor color);
// Scale index 0..99 of a pixel colour, or -1. Read-only and thread-safe once ColorCells is filled.
int ColorToIndexScale(TAlphaColor color);

// Intensity class 0..9 of a scale index, or -1 below 30 and outside 0..99.
int ScaleToClass(int scale);
// "0" .. "7" with "5弱", "5強", "6弱", "6強"; "-" for an index without class.
QString ClassText(int scale);
// The same in ASCII ("5-", "5+", ...); empty without class.
QString ClassTextAscii(int scale);

float TextToIntensity(const QString& text);
int TextToScale(const QString& text);
TAlphaColor TextToClassColor(const QString& text);
// Colour of an index by class, or along the class gradient; FFFFFFFF outside 30..99.
TAlphaColor ScaleToColor(int scale, bool gradient);
// Black or white, whichever reads better on the background.
TAlphaColor ContrastTextColor(TAlphaColor background);

inline constexpr TAlphaColor BlackTextColor = 0xFF000000;
inline constexpr TAlphaColor WhiteTextColor = 0xFFFFFFFF;
