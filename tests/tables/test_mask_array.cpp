/*
 * Checks the pixel mask in three ways: how raw bytes fill it row by row, the counts and bounding
 * boxes of island and frame in the built-in mask, and whether a reference base-map image agrees
 * with the generated mask. In that image, the dark frame line and the mid-bright island land must
 * sit on the matching mask values. Stats scans every pixel for one value, counting it and tracking
 * the extreme x and y where it occurs.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "Bitmap.h"
#include "Grid.h"
#include "MaskArray.h"
#include "ResourceGenerators.h"

namespace {

struct TMaskStats {
  int Count = 0;
  // Minimums start at the image size and maximums at -1, so the first hit replaces both; with no
  // hit the box stays inverted.
  int MinX = ImageWidth, MaxX = -1, MinY = ImageHeight, MaxY = -1;
};

TMaskStats Stats(const TMaskArray& mask, std::uint8_t value) {
  TMaskStats s;
  // The mask is indexed [x][y], so the outer loop walks columns.
  for (int x = 0; x < ImageWidth; ++x)
    for (int y = 0; y < ImageHeight; ++y)
      if (mask[x][y] == value) {
        ++s.Count;
        s.MinX = std::min(s.MinX, x);
        s.MaxX = std::max(s.MaxX, x);
        s.MinY = std::min(s.MinY, y);
        s.MaxY = std::max(s.MaxY, y);
      }
  return s;
}

int Luminance(QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3; }

}  // namespace

TEST(MaskArray, BytesAreRowsOfPixels) {
  // There are ImageWidth + 3 bytes of 1, with the byte at ImageWidth + 1 set to 2. Bytes fill row
  // 0 first, so that byte lands at x 1 of row 1, and row 1 receives only three bytes, which leaves
  // x 3 at zero.
  QByteArray bytes(ImageWidth + 3, '\1');
  bytes[ImageWidth + 1] = '\2';
  const TMaskArray mask = MaskArrayFromBytes(bytes);
  EXPECT_EQ(mask[1][1], 2);
  EXPECT_EQ(mask[351][0], 1);
  EXPECT_EQ(mask[3][1], 0);  // a short resource leaves the rest unloaded
  // A buffer long enough reaches the last pixel, (351, 399), and fills it.
  EXPECT_EQ(MaskArrayFromBytes(QByteArray(200000, '\3'))[351][399], 3);
}

TEST(MaskArray, BuiltinMaskIsTheIslandBoxWithItsFrame) {
  LoadMaskArray();
  const TMaskStats island = Stats(MaskArray, mvIsland), frame = Stats(MaskArray, mvFrame);
  EXPECT_EQ(island.Count, 25527);
  EXPECT_EQ(frame.Count, 1946);
  // Every pixel holds one of three values: what is neither island nor frame is map, and no pixel
  // is left unset.
  EXPECT_EQ(Stats(MaskArray, mvMap).Count, ImageWidth * ImageHeight - 25527 - 1946);
  EXPECT_EQ(Stats(MaskArray, mvNone).Count, 0);
  EXPECT_EQ((std::array{island.MinX, island.MaxX, island.MinY, island.MaxY}), (std::array{0, 169, 43, 205}));
  EXPECT_EQ((std::array{frame.MinX, frame.MaxX, frame.MinY, frame.MaxY}), (std::array{0, 173, 39, 209}));
  // Moved 349 rows down, the box lands inside the grid.
  EXPECT_LE(island.MaxY + 349, GridHeight - 1);
}

TEST(MaskArray, FrameAndIslandsOfTheServiceBaseMapFallWhereTheMaskSays) {
  const QImage map = ToArgb32(QImage(QStringLiteral(TREVLIN_TEST_FIXTURES "/tables/base_map_w.gif")));
  ASSERT_EQ(map.size(), QSize(ImageWidth, ImageHeight));
  const TMaskArray mask = MaskArrayFromBytes(GenerateMaskArray());
  int framePixels = 0, islandPixels = 0;
  // Rows 35..211 and columns 0..180 enclose the frame box found above (x up to 173, y 39..209)
  // with a margin.
  for (int y = 35; y <= 211; ++y)
    for (int x = 0; x <= 180; ++x) {
      // Luminance is the plain mean of red, green and blue. At 120 or below it counts as the frame
      // line, and from 181 to 240 as island land. Pixels in neither band are not compared.
      const int lum = Luminance(map.pixel(x, y));
      if (lum <= 120) {  // the frame line
        ++framePixels;
        EXPECT_EQ(mask[x][y], mvFrame) << x << "," << y;
      } else if (lum > 180 && lum <= 240) {  // land of the islands
        ++islandPixels;
        EXPECT_EQ(mask[x][y], mvIsland) << x << "," << y;
      }
    }
  // The minimum counts keep a blank or mismatched image from passing with nothing compared.
  EXPECT_GT(framePixels, 250);
  EXPECT_GT(islandPixels, 150);
}
