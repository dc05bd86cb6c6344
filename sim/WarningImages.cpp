#include <cmath>
#include <numbers>

#include "BitmapFont.h"
#include "EstShindo.h"
#include "Grid.h"
#include "ScalePalette.h"
#include "ServiceImages.h"
#include "SimHash.h"
#include "TravelTime.h"

namespace {

constexpr std::uint8_t TransparentEntry = 255;
constexpr std::uint8_t BlueEntry = 1;
constexpr std::uint8_t RedEntry = 2;
// The estimate is drawn where it reaches intensity 2.0 (scale index 50).
constexpr int LowestEstimateScale = 50;
constexpr float MaxAmplification = 1.6f;
constexpr double EarthRadiusKm = 6371.0;
constexpr int CrossHalf = 5;

TIndexedImage TransparentImage(int width, int height) {
  TIndexedImage image(width, height, TransparentEntry);
  image.TransparentIndex = TransparentEntry;
  return image;
}

// The point at the surface distance from the centre along the bearing (great circle on a sphere).
TPointF Destination(TPointF centre, double distanceKm, double bearing) {
  const double rad = std::numbers::pi / 180.0;
  const double lat1 = centre.Y * rad, lon1 = centre.X * rad, delta = distanceKm / EarthRadiusKm;
  const double lat2 =
      std::asin(std::sin(lat1) * std::cos(delta) + std::cos(lat1) * std::sin(delta) * std::cos(bearing));
  const double lon2 = lon1 + std::atan2(std::sin(bearing) * std::sin(delta) * std::cos(lat1),
                                        std::cos(delta) - std::sin(lat1) * std::sin(lat2));
  return {static_cast<float>(lon2 / rad), static_cast<float>(lat2 / rad)};
}

void PlotGrid(TIndexedImage& image, TPoint grid, std::uint8_t entry) {
  if (const auto at = GridToImage(grid)) image.Set(at->X, at->Y, entry);
}

void GridLine(TIndexedImage& image, TPoint a, TPoint b, std::uint8_t entry) {
  const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
  const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
  int error = dx + dy;
  for (int guard = 0; guard <= 4 * GridWidth; ++guard) {
    PlotGrid(image, a, entry);
    if (a == b) break;
    const int e2 = 2 * error;
    if (e2 >= dy) error += dy, a.X += sx;
    if (e2 <= dx) error += dx, a.Y += sy;
  }
}

// A 1-pixel circle of points at the surface distance, drawn in the grid and laid into the image
// through the island mask; its letter goes just inside its northernmost point.
void DrawFront(TIndexedImage& image, TPointF epicenter, double radiusKm, const QString& letter, std::uint8_t entry) {
  if (radiusKm <= 0) return;
  const double pixels = radiusKm / 4.5;  // about 4.5 km per grid pixel
  const int steps = std::max(64, static_cast<int>(2 * std::numbers::pi * pixels * 2));
  TPoint previous = GeoToGrid(Destination(epicenter, radiusKm, 0));
  const TPoint top = previous;
  for (int i = 1; i <= steps; ++i) {
    const TPoint next = GeoToGrid(Destination(epicenter, radiusKm, 2 * std::numbers::pi * i / steps));
    GridLine(image, previous, next, entry);
    previous = next;
  }
  if (const auto at = GridToImage(top)) DrawText(image, at->X - GlyphWidth / 2, at->Y + 2, letter, entry);
}

void DrawCross(TIndexedImage& image, TPointF epicenter) {
  const TPoint grid = GeoToGrid(epicenter);
  const TPoint centre = GridToImage(grid).value_or(TPoint{grid.X - ImageGridColumn, grid.Y});
  for (int d = -CrossHalf; d <= CrossHalf; ++d) {
    image.Set(centre.X + d, centre.Y + d, RedEntry);
    image.Set(centre.X + d, centre.Y - d, RedEntry);
  }
}

// The surface distance beyond which even the most amplifying ground stays below the lowest drawn intensity
// (the fault distance is the hypocentral distance less half the fault's length).
double EstimateReach(int depth, float magnitude) {
  double low = 0, high = 3000;
  for (int i = 0; i < 40; ++i) {
    const double middle = (low + high) / 2;
    const float intensity = EstShindoAtDistance(static_cast<float>(middle), depth, magnitude, MaxAmplification);
    (IntensityToScale(intensity) >= LowestEstimateScale ? low : high) = middle;
  }
  return high + std::pow(10.0, 0.5 * (magnitude - 0.171) - 1.85) / 2 + 1;
}

}  // namespace

TIndexedImage DrawEstShindoImage(const TWarning& warning, const TLandMap& land) {
  TIndexedImage image = TransparentImage(ImageWidth, ImageHeight);
  SetScalePalette(image, 0);
  const TPointF epicenter = warning.Epicenter();
  const auto magnitude = static_cast<float>(warning.Magnitude);
  // Only land within the reach of the lowest drawn intensity needs the full calculation.
  const double reachKm = EstimateReach(warning.Depth, magnitude);
  const double reachLat = reachKm / 110.0 + 0.1;
  const double reachLon = reachLat / std::max(0.2, std::cos(epicenter.Y * std::numbers::pi / 180.0));
  for (const TImageLandPixel& pixel : land.ImagePixels()) {
    if (std::abs(pixel.Position.Y - epicenter.Y) > reachLat || std::abs(pixel.Position.X - epicenter.X) > reachLon)
      continue;
    const float distance = GetDistanceWithMagnitude(epicenter, warning.Depth, magnitude, pixel.Position);
    // Ground amplification varies from place to place but not from second to second.
    const auto amplification =
        static_cast<float>(1.0 + (MaxAmplification - 1.0) * HashUnit(SimHash({pixel.X, pixel.Y, 0xA4})));
    const int scale = IntensityToScale(EstShindoAtDistance(distance, warning.Depth, magnitude, amplification));
    if (scale >= LowestEstimateScale) image.Set(pixel.X, pixel.Y, static_cast<std::uint8_t>(scale));
  }
  return image;
}

TIndexedImage DrawPsWaveImage(const TWarning& warning, double secondsSinceOrigin) {
  TIndexedImage image = TransparentImage(ImageWidth, ImageHeight);
  image.Palette[BlueEntry] = 0xFF0000FF;
  image.Palette[RedEntry] = 0xFFFF0000;
  float p = 0, s = 0;
  SecondToDistance(static_cast<float>(secondsSinceOrigin), warning.Depth, p, s);
  const TPointF epicenter = warning.Epicenter();
  DrawFront(image, epicenter, p, QStringLiteral("P"), BlueEntry);
  DrawFront(image, epicenter, s, QStringLiteral("S"), RedEntry);
  DrawCross(image, epicenter);
  return image;
}

TIndexedImage DrawNoWarningImage() { return TransparentImage(1, 1); }

TIndexedImage DrawWrongSizeImage() {
  TIndexedImage image = TransparentImage(ImageWidth - 2, ImageHeight);
  image.Palette[RedEntry] = 0xFFFF0000;
  image.FillRect(100, 100, 20, 20, RedEntry);
  return image;
}
