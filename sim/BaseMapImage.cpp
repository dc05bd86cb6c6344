/*
 * Draws the two fixed pictures the simulated service serves: the base map and the colour-scale
 * legend. DrawBaseMap walks every image pixel, paints frame pixels of the island mask directly,
 * and takes the colour of every other pixel from the grid cell that ImageToGrid maps it to.
 * DrawLegend draws a caption, a vertical bar coloured by scale index, a black outline and tick
 * labels. The Legends table chooses the caption and labels.
 */
#include <array>
#include <cmath>

#include "BitmapFont.h"
#include "Grid.h"
#include "MaskArray.h"
#include "ScalePalette.h"
#include "ServiceImages.h"

namespace {

// The client recolours this map: the grey background becomes sea blue, dark land becomes light land.
constexpr std::uint8_t BackgroundEntry = 0;
constexpr std::uint8_t LandEntry = 1;
constexpr std::uint8_t CoastEntry = 2;
constexpr std::uint8_t FrameEntry = 3;
constexpr std::uint8_t LegendTextEntry = 100;
constexpr std::uint8_t LegendTransparentEntry = 255;

constexpr int LegendWidth = 55;
constexpr int LegendHeight = 301;
// The bar spans rows 11 to 294, which fits inside the 301-row legend. Its outline takes the
// outermost column on each side, so the colour fill is 10 pixels wide.
constexpr int BarLeft = 2, BarTop = 11, BarWidth = 12, BarHeight = 284;

// A label list shorter than 11 leaves its last entries null, and the drawing loop stops at the
// first null. Step is the distance in scale index between two neighbouring labels.
struct TLegendScale {
  const char* Caption;
  // Label of every 20th scale index (0, 20, ..., 100) or, for the intensity, every 10th.
  std::array<const char*, 11> Labels;
  int Step;
};

constexpr TLegendScale IntensityLegend{"JMA Int.", {"-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7"}, 10};
// Indexed by the kind modulo 8, so any kind value picks an entry. The intensity scale sits at
// index 1.
constexpr std::array<TLegendScale, 8> Legends{{
    {"PGA gal", {"0.01", "0.1", "1", "10", "100", "1000"}, 20},
    IntensityLegend,
    {"PGV cm/s", {"0.001", "0.01", "0.1", "1", "10", "100"}, 20},
    {"PGD cm", {"0.0001", "0.001", "0.01", "0.1", "1", "10"}, 20},
    {"Sv cm/s", {"0.001", "0.01", "0.1", "1", "10", "100"}, 20},
    {"Sv cm/s", {"0.001", "0.01", "0.1", "1", "10", "100"}, 20},
    {"Sv cm/s", {"0.001", "0.01", "0.1", "1", "10", "100"}, 20},
    {"Sv cm/s", {"0.001", "0.01", "0.1", "1", "10", "100"}, 20},
}};

// Scale 0 maps to the bottom row 294 and scale 100 to the top row 11. For scale 50, integer
// division gives 294 - 14150/100 = 294 - 141 = 153.
int BarRowOfScale(int scale) { return BarTop + BarHeight - 1 - scale * (BarHeight - 1) / 100; }

}  // namespace

// Pixels that are neither frame nor mapped to a grid cell keep the background fill. Coast is
// tested before land because every coast cell also counts as land.
TIndexedImage DrawBaseMap(const TLandMap& land) {
  TIndexedImage image(ImageWidth, ImageHeight, BackgroundEntry);
  image.TransparentIndex = 255;  // as the service's base maps declare one, though no pixel uses it
  image.Palette[BackgroundEntry] = 0xFF707070;
  image.Palette[LandEntry] = 0xFF303030;
  image.Palette[CoastEntry] = 0xFF505050;
  image.Palette[FrameEntry] = 0xFF000000;
  for (int y = 0; y < ImageHeight; ++y)
    for (int x = 0; x < ImageWidth; ++x) {
      if (SimMaskAt(x, y) == mvFrame) {
        image.Set(x, y, FrameEntry);
        continue;
      }
      if (const auto grid = ImageToGrid(x, y))
        image.Set(x, y, land.IsCoast(*grid) ? CoastEntry : land.IsLand(*grid) ? LandEntry : BackgroundEntry);
    }
  return image;
}

TIndexedImage DrawLegend(TTrevlinIndex kind) {
  TIndexedImage image(LegendWidth, LegendHeight, LegendTransparentEntry);
  image.TransparentIndex = LegendTransparentEntry;
  SetScalePalette(image, 0);
  image.Palette[LegendTextEntry] = 0xFF000000;
  const TLegendScale& legend = Legends[kind % 8];
  DrawText(image, 1, 1, QString::fromLatin1(legend.Caption), LegendTextEntry);
  for (int row = 0; row < BarHeight; ++row) {
    // Row 0 computes 283*100/283 = 100, which is capped at 99. Row 283 gives 0. The scale value is
    // used directly as the palette index set by SetScalePalette.
    const int scale = std::min(99, (BarHeight - 1 - row) * 100 / (BarHeight - 1));
    image.FillRect(BarLeft + 1, BarTop + row, BarWidth - 2, 1, static_cast<std::uint8_t>(scale));
  }
  // The outline is drawn after the fill, so it overwrites the first and last rows of the bar.
  image.FillRect(BarLeft, BarTop, BarWidth, 1, LegendTextEntry);
  image.FillRect(BarLeft, BarTop + BarHeight - 1, BarWidth, 1, LegendTextEntry);
  image.FillRect(BarLeft, BarTop, 1, BarHeight, LegendTextEntry);
  image.FillRect(BarLeft + BarWidth - 1, BarTop, 1, BarHeight, LegendTextEntry);
  // For the intensity legend all 11 labels are present with step 10, so the last one sits at scale
  // 100, the top row 11.
  for (int i = 0; i < static_cast<int>(legend.Labels.size()) && legend.Labels[i]; ++i) {
    const int row = BarRowOfScale(i * legend.Step);
    image.FillRect(BarLeft + BarWidth, row, 3, 1, LegendTextEntry);
    // Centres the text on the tick and clamps it, so a label never starts above the picture or
    // runs below its bottom.
    DrawText(image, BarLeft + BarWidth + 4, std::clamp(row - GlyphHeight / 2, 0, LegendHeight - GlyphHeight),
             QString::fromLatin1(legend.Labels[i]), LegendTextEntry);
  }
  return image;
}
