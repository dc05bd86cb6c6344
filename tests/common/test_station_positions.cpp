// The stations drawn from their coordinates land where the service's images show them.

#include <gtest/gtest.h>

#include <QLineF>
#include <algorithm>
#include <cmath>

#include "Grid.h"
#include "MapProjection.h"
#include "MaskArray.h"
#include "Resources.h"
#include "SpotList.h"

// Every enabled station outside the images' island box, projected from its longitude and latitude, lies
// within 3.5 grid pixels of the centre of its pixel in the service's image, and 95 % within 1.5. Measured
// against the pixel's corner instead, the figures fail (worst 3.7, 91 % within 1.5): a pixel stands for
// the square from its corner, so its position is its centre.
TEST(StationPositions, ProjectedCoordinatesLandOnTheServicePixelsCentre) {
  LoadMaskArray();
  const TSpotList stations = ParseSpotList(GetStringFromResource(QStringLiteral("SpotList")));
  ASSERT_EQ(stations.size(), 1109u);
  std::vector<double> misses;
  int inIslandBox = 0;
  for (const auto& s : stations) {
    const QPointF projected = GeoToGridF({s->GeoPoint.X, s->GeoPoint.Y});
    // DispPoint is the grid's own projection of the same coordinates.
    EXPECT_LE(QLineF(projected, QPointF(s->DispPoint.X + 0.5, s->DispPoint.Y + 0.5)).length(), std::sqrt(0.5) + 1e-3)
        << s->Name.toStdString();
    if (MaskArray[s->ScanPoint.X][s->ScanPoint.Y] != mvMap) {
      ++inIslandBox;
      continue;
    }
    const QPointF pixelCentre(ImageGridColumn + s->ScanPoint.X + 0.5, s->ScanPoint.Y + 0.5);
    misses.push_back(QLineF(projected, pixelCentre).length());
    EXPECT_LE(misses.back(), 3.5) << s->Name.toStdString();
  }
  // The Okinawa and Amami stations the images move into their box.
  EXPECT_EQ(inIslandBox, 14);
  const auto near = std::count_if(misses.begin(), misses.end(), [](double d) { return d <= 1.5; });
  EXPECT_GE(static_cast<double>(near) / misses.size(), 0.95);
  RecordProperty("WorstMiss", QString::number(*std::max_element(misses.begin(), misses.end())).toStdString());
  RecordProperty("ShareWithin1_5", QString::number(double(near) / misses.size()).toStdString());
}
