/*
 * Checks ComputeNearestSpots, which fills the four TNearestSpots slots from a TSpotList and a
 * place. The first test finds the nearest stations and copies their index, name, scan point and
 * coordinates, resets the first slot's Scale, and leaves the list sorted by Distance. The other
 * two show that a zero coordinate or an empty list returns false and changes nothing, and that
 * with fewer than four stations the spare slots keep their old contents.
 */
#include <gtest/gtest.h>

#include "Grid.h"
#include "NearestSpots.h"

namespace {

// Index, name "S<i>" and scan point (i, 2i) all come from the station's position, so a copied
// field shows which record it was taken from.
TSpotList Stations(const std::vector<TPointF>& points) {
  TSpotList list;
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto rec = std::make_unique<TTrevlinRec>();
    rec->Index = static_cast<int>(i);
    rec->Name = QString("S%1").arg(i);
    rec->GeoPoint = points[i];
    rec->ScanPoint = {static_cast<int>(i), static_cast<int>(i) * 2};
    list.push_back(std::move(rec));
  }
  return list;
}

TEST(NearestSpots, FourNearestFirst) {
  TSpotList list = Stations({{141.0f, 38.0f},
                             {139.7f, 35.7f},
                             {135.5f, 34.7f},
                             {139.6f, 35.5f},
                             {140.1f, 35.6f},
                             {130.4f, 33.6f},
                             {139.0f, 36.4f}});
  TNearestSpots spots;
  // Set non-zero beforehand so that the expected 0 shows the call resets it.
  spots[0].Scale = 55;
  ASSERT_TRUE(ComputeNearestSpots(list, {139.69f, 35.69f}, spots));
  EXPECT_EQ(spots[0].Index, 1);
  EXPECT_EQ(spots[1].Index, 3);
  EXPECT_EQ(spots[2].Index, 4);
  EXPECT_EQ(spots[3].Index, 6);
  EXPECT_EQ(spots[1].Name, "S3");
  EXPECT_EQ(spots[1].ScanPoint, (TPoint{3, 6}));
  EXPECT_EQ(spots[0].LonLat, (TPointF{139.7f, 35.7f}));
  EXPECT_EQ(spots[0].Scale, 0);
  for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1]->Distance, list[i]->Distance);
}

TEST(NearestSpots, NoPlaceOrNoStationsChangesNothing) {
  TNearestSpots spots;
  spots[0].Index = 42;
  TSpotList list = Stations({{139.7f, 35.7f}, {135.5f, 34.7f}});
  // A longitude or latitude of zero counts as no place, so nothing is searched.
  EXPECT_FALSE(ComputeNearestSpots(list, {0.0f, 35.69f}, spots));
  EXPECT_FALSE(ComputeNearestSpots(list, {139.69f, 0.0f}, spots));
  TSpotList empty;
  EXPECT_FALSE(ComputeNearestSpots(empty, {139.69f, 35.69f}, spots));
  EXPECT_EQ(spots[0].Index, 42);
  // After a failed call the list keeps its order; station 0 is still first.
  EXPECT_EQ(list[0]->Index, 0);
}

TEST(NearestSpots, FewerThanFourStations) {
  TNearestSpots spots;
  spots[3].Index = 9;
  TSpotList list = Stations({{135.5f, 34.7f}, {139.7f, 35.7f}});
  ASSERT_TRUE(ComputeNearestSpots(list, {139.69f, 35.69f}, spots));
  EXPECT_EQ(spots[0].Index, 1);
  EXPECT_EQ(spots[1].Index, 0);
  // Only two stations: slots 2 and 3 are not written, so slot 3 keeps 9.
  EXPECT_EQ(spots[3].Index, 9);
}

}  // namespace
