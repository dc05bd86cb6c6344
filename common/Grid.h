#pragma once
// The program's 476 x 557 map grid, a plain longitude/latitude grid whose top-right 352 x 400
// block is the service's image, its projection and inverse, and surface distances.

#include <QString>

#include "Types.h"

inline constexpr int ImageWidth = 352;
inline constexpr int ImageHeight = 400;
inline constexpr int GridWidth = 476;
inline constexpr int GridHeight = 557;
// Grid column where the service's image begins.
inline constexpr int ImageGridColumn = GridWidth - ImageWidth;

inline constexpr float GridOriginLon = 122.51f;
inline constexpr float GridOriginLat = 23.6f;
inline constexpr float GridExtentLon = 145.9f;
inline constexpr float GridExtentLat = 46.3f;

struct TGridFactors {
  float PixelsPerDegreeX = 0;
  float PixelsPerDegreeY = 0;
  float DegreesPerPixelX = 0;
  float DegreesPerPixelY = 0;
};

// Derives the factors; safe to call more than once.
void InitGrid();
const TGridFactors& GridFactors();

TPoint GeoToGrid(TPointF p);
TPointF GridToGeo(TPoint p);
// A point of the map paint box of the given size to a grid pixel (the normal view).
TPoint PaintBoxToGrid(TPoint p, double paintBoxWidth, double paintBoxHeight);
// "35.68N 139.77E"; empty for (0, 0).
QString GeoPointToText(TPointF p);
// Hubeny's formula on the Bessel ellipsoid, kilometres; 0 on an arithmetic failure.
float GetHubenyDistance(TPointF a, TPointF b);

// A double truncated toward zero into an int, saturated instead of undefined for huge values.
int TruncToInt(double v);
// A double rounded half to even into an int, saturated likewise.
int RoundToInt(double v);
