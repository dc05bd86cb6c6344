#pragma once
// The P/S-wave image of a warning laid onto the map grid, and what is read from it: the epicentre's
// cross, one pixel of each wave front, and the radii, distances and times derived from them.

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "Grid.h"
#include "MaskArray.h"
#include "Records.h"

// One colour component of the image laid on the 476 x 557 grid: true where it is non-zero.
class TPixelArray {
 public:
  TPixelArray() : FCells(static_cast<size_t>(GridWidth) * GridHeight, 0) {}
  static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < GridWidth && y < GridHeight; }
  bool operator()(int x, int y) const { return FCells[Cell(x, y)] != 0; }
  void Set(int x, int y, bool value) { FCells[Cell(x, y)] = value; }
  void Clear();
  // Clears the columns first..last of every row.
  void ClearColumns(int first, int last);

 private:
  static size_t Cell(int x, int y) { return static_cast<size_t>(y) * GridWidth + x; }
  std::vector<std::uint8_t> FCells;
};

struct TPSWavesGrids {
  TPixelArray R;  // red component
  TPixelArray B;  // blue component
};

// The four five-pixel arms of the epicentre's diagonal cross, as offsets from the top-left corner of
// its 11 x 11 window: upper left, upper right, lower left, lower right.
using TMarkArm = std::array<TPoint, 5>;
inline constexpr std::array<TMarkArm, 4> MarkArms = {{
    {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {{{10, 0}, {9, 1}, {8, 2}, {7, 3}, {6, 4}}},
    {{{0, 10}, {1, 9}, {2, 8}, {3, 7}, {4, 6}}},
    {{{10, 10}, {9, 9}, {8, 8}, {7, 7}, {6, 6}}},
}};

// Lays a decoded image onto the grids: main-map pixels (mask 1) 124 columns right, pixels of the
// island box (mask 2) 349 rows down, frame pixels (mask 3) nowhere. False for an image that is not
// 352 pixels wide; rows beyond the mask's 400 are ignored.
bool BitmapToByteArray(const QImage& bitmap, const TMaskArray& mask, TPSWavesGrids& grids);

// Whether the 11 x 11 window with top-left corner (x, y) holds an epicentre cross in red; its centre.
bool FindEpicenterMark(const TPixelArray& red, int x, int y, TPoint& centre);

// Finds the cross (Epicenter), then clears the cross and a band of columns around it and finds the
// first blue pixel (PWave) and the first red one (SWave). Fields not found stay (0, 0).
void ScanSPE(TPSWavesGrids& grids, TPsWavesInfo& info);

struct TPSWavesContext {
  TPoint CurrentGridPoint;     // the user's place on the grid
  TPointF CurrentPoint;        // and as longitude/latitude
  TDateTime OriginTime = 0;    // of the warning; 0 when unknown
  TDateTime ResponseTime = 0;  // monitor second of the image
};

// Derives the radii, distances, travel time and S arrival. False without an epicentre, and with
// Error set when they cannot be derived (the place lies on the epicentre's pixel).
bool CalcPSWavesWithEpicenter(TPsWavesInfo& info, const TPSWavesContext& context, QString& error);

// The debug line of one analysis; pDistance and sDistance are the fronts' distances by the travel-time table.
QString PSWavesDebugLine(TDateTime responseTime, const TPsWavesInfo& info, float pDistance, float sDistance);

// What the analysis extracted: red where the red grid is set, otherwise blue where the blue one is.
QImage ExtractedPicture(const TPSWavesGrids& grids);
