/*
 * Checks the mapping between longitude/latitude and the pixel grid, whose origin (0, 0) is 122.51E
 * 46.3N with Y growing southward. It also checks point text and Hubeny distances in kilometres.
 */
#include <gtest/gtest.h>

#include "Grid.h"

// Each per-pixel factor is the reciprocal of its per-degree partner: 1 / 20.3506 is about
// 0.0491386.
TEST(Grid, FactorsComeFromTheSinglePrecisionBounds) {
  InitGrid();
  const TGridFactors& f = GridFactors();
  EXPECT_NEAR(f.PixelsPerDegreeX, 20.3506, 1e-4);
  EXPECT_NEAR(f.PixelsPerDegreeY, 24.5374, 1e-4);
  EXPECT_NEAR(f.DegreesPerPixelX, 0.0491386, 1e-7);
  EXPECT_NEAR(f.DegreesPerPixelY, 0.0407540, 1e-7);
}

TEST(Grid, GeoToGridWorkedValues) {
  struct Case {
    TPointF geo;
    TPoint grid;
  } cases[] = {{{122.51f, 23.6f}, {0, 556}},
               {{145.9f, 46.3f}, {475, 0}},
               {{139.77f, 35.68f}, {351, 259}},
               {{127.68f, 26.21f}, {105, 491}},
               {{0, 0}, {-2493, 1135}}};
  for (const Case& c : cases) EXPECT_EQ(GeoToGrid(c.geo), c.grid) << c.geo.X << "," << c.geo.Y;
}

// A latitude of -1e30 is far south, so Y also saturates at the int maximum.
TEST(Grid, HugeCoordinatesSaturateInsteadOfOverflowing) {
  const TPoint p = GeoToGrid({1e30f, -1e30f});
  EXPECT_EQ(p.X, 2147483647);
  EXPECT_EQ(p.Y, 2147483647);
}

// GridToGeo is linear: X 124 gives 122.51 + 124 * 0.0491386 = 128.603, and Y 399 gives 46.3 - 399
// * 0.040754 = 30.039.
TEST(Grid, GridToGeoWorkedValues) {
  const TPointF a = GridToGeo({0, 0});
  EXPECT_FLOAT_EQ(a.X, 122.51f);
  EXPECT_FLOAT_EQ(a.Y, 46.3f);
  EXPECT_NEAR(GridToGeo({124, 0}).X, 128.603, 1e-3);
  const TPointF c = GridToGeo({475, 399});
  EXPECT_NEAR(c.X, 145.851, 1e-3);
  EXPECT_NEAR(c.Y, 30.039, 1e-3);
}

TEST(Grid, PaintBoxToGridRoundsHalvesToEven) {
  EXPECT_EQ(PaintBoxToGrid({0, 0}, 360, 409), (TPoint{124, 0}));
  EXPECT_EQ(PaintBoxToGrid({100, 200}, 352, 400), (TPoint{224, 200}));
  // 1 * 352 / 704 = 0.5 rounds to 0; 3 * 352 / 704 = 1.5 rounds to 2.
  EXPECT_EQ(PaintBoxToGrid({1, 3}, 704, 800), (TPoint{124, 2}));
}

// Latitude comes first with N and longitude with E, each to two decimals; the point (0, 0) yields
// empty text.
TEST(Grid, GeoPointToText) {
  EXPECT_EQ(GeoPointToText({139.7671f, 35.6812f}), QStringLiteral("35.68N 139.77E"));
  EXPECT_EQ(GeoPointToText({0, 0}), QString());
}

TEST(Grid, HubenyDistances) {
  EXPECT_NEAR(GetHubenyDistance({139.7671f, 35.6812f}, {135.4959f, 34.7025f}), 403.8, 0.1);
  EXPECT_NEAR(GetHubenyDistance({135, 34.5f}, {135, 35.5f}), 110.94, 0.05);
  EXPECT_NEAR(GetHubenyDistance({134.5f, 35}, {135.5f, 35}), 91.28, 0.05);
  EXPECT_EQ(GetHubenyDistance({135, 35}, {135, 35}), 0.0f);
}
