#pragma once
// Japan's land rasterised on the program's 476 x 557 map grid, and the way a pixel of the service's
// 352 x 400 image maps onto that grid through the island mask (main map at column 124, the island
// box's content 349 rows further down).

#include <QByteArray>
#include <optional>
#include <vector>

#include "Types.h"

// A land pixel of the service's image and the geographic centre of the grid pixel it shows.
struct TImageLandPixel {
  int X = 0, Y = 0;
  TPointF Position;
};

class TLandMap {
 public:
  // From GeoJSON text: every polygon of the features whose property "japan" is true, filled and outlined
  // so that islands smaller than a pixel still show. Empty (no land) when the text does not parse.
  explicit TLandMap(const QByteArray& geoJson);

  bool IsLand(TPoint grid) const;
  // Every image pixel that shows land, row by row.
  const std::vector<TImageLandPixel>& ImagePixels() const { return FImagePixels; }
  bool IsCoast(TPoint grid) const;
  // Whether land lies within the radius (grid pixels) of the geographic point.
  bool IsNearLand(TPointF position, int radius) const;

 private:
  std::vector<std::uint8_t> FLand;  // 0 sea, 1 land, 2 coast outline
  std::vector<TImageLandPixel> FImagePixels;
};

// The land built into the simulator (Natural Earth via world-atlas, sim/data/LICENSES.md). Built once.
const TLandMap& BuiltInLandMap();

// The island mask value (TMaskValue) of an image pixel; mvNone outside the image.
std::uint8_t SimMaskAt(int x, int y);
// The grid pixel an image pixel shows, or nothing for the island box's frame line and unmasked pixels.
std::optional<TPoint> ImageToGrid(int x, int y);
// The image pixel that shows a grid pixel, or nothing when the image does not show it.
std::optional<TPoint> GridToImage(TPoint grid);
// Longitude and latitude of the centre of a grid pixel.
TPointF GridPixelCentre(TPoint grid);
