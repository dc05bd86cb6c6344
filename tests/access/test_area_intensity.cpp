// The forecast areas from the stations of a real-time intensity image, the value at the user's
// place, and the guard of the thread's area step.

#include <gtest/gtest.h>

#include <stdexcept>

#include "AreaIntensity.h"
#include "AreaList.h"
#include "GifWriter.h"
#include "ImageTesting.h"
#include "TrevlinAccess.h"

namespace {

// Stations with the given scales, colours 0xFF000000 + scale, in the given areas.
TSpotList SpotsWithScales(const std::vector<int>& scales, const std::vector<int>& areas) {
  TSpotList spots = MakeSpots(std::vector<TPoint>(scales.size()), areas);
  for (size_t i = 0; i < scales.size(); ++i) {
    spots[i]->Scale = scales[i];
    spots[i]->Color = 0xFF000000u + static_cast<TAlphaColor>(i);
  }
  return spots;
}

TNearestSpots Nearest(std::initializer_list<int> indexes) {
  TNearestSpots nearest{};
  int i = 0;
  for (int index : indexes) nearest[i++].Index = index;
  return nearest;
}

TEST(AreaAggregation, NoStationAtTheMinimum) {
  TAreaList areas = MakeAreas(6);
  AggregateAreas(SpotsWithScales({34, 10, -1, 0}, {0, 1, 2, 3}), areas, 35);
  for (const auto& area : areas) {
    EXPECT_EQ(area->Scale, 0);
    EXPECT_FALSE(area->NameList);
  }
  SortAreaList(areas);
  EXPECT_EQ(CountListedAreas(areas, 35), 0);
}

TEST(AreaAggregation, EachAreaKeepsItsStrongestStation) {
  TAreaList areas = MakeAreas(5);
  // Area 1: 40 then 60 then 50 (not entered: weaker than the maximum so far) then 60 again (equal: not
  // entered, the colour stays that of the first 60). Area 3: exactly the minimum counts.
  const TSpotList spots = SpotsWithScales({40, 60, 50, 60, 35, 34}, {1, 1, 1, 1, 3, 4});
  AggregateAreas(spots, areas, 35);
  EXPECT_EQ(areas[1]->Scale, 60);
  EXPECT_EQ(areas[1]->Color, spots[1]->Color);
  ASSERT_TRUE(areas[1]->NameList);
  ASSERT_EQ(areas[1]->NameList->size(), 2u);
  EXPECT_EQ((*areas[1]->NameList)[0].Name, "S0");
  EXPECT_EQ((*areas[1]->NameList)[1].Name, "S1");
  EXPECT_EQ(areas[3]->Scale, 35);
  EXPECT_EQ(areas[4]->Scale, 0);

  SortAreaList(areas);
  EXPECT_EQ(areas[0]->Index, 1);
  EXPECT_EQ(areas[1]->Index, 3);
  EXPECT_EQ(CountListedAreas(areas, 35), 2);

  // The next second starts from file order and zero again.
  AggregateAreas(SpotsWithScales({36}, {2}), areas, 35);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(areas[i]->Index, i);
  EXPECT_EQ(areas[1]->Scale, 0);
  EXPECT_FALSE(areas[1]->NameList);
  EXPECT_EQ(areas[2]->Scale, 36);
}

TEST(AreaAggregation, OnlyTheFirstFourPositionsCount) {
  TAreaList areas = MakeAreas(6);
  AggregateAreas(SpotsWithScales({50, 51, 52, 53, 54}, {0, 1, 2, 3, 4}), areas, 35);
  SortAreaList(areas);
  EXPECT_EQ(CountListedAreas(areas, 35), 4);
  EXPECT_EQ(areas[0]->Scale, 54);
}

TEST(AreaAggregation, OutOfRangeIndexesRaise) {
  TAreaList areas = MakeAreas(4);
  EXPECT_THROW(AggregateAreas(SpotsWithScales({50}, {4}), areas, 35), std::out_of_range);
  EXPECT_THROW(AggregateAreas(SpotsWithScales({50}, {-1}), areas, 35), std::out_of_range);
  // A station below the minimum is never looked up.
  EXPECT_NO_THROW(AggregateAreas(SpotsWithScales({20}, {400}), areas, 35));
  TAreaList three = MakeAreas(3);
  EXPECT_THROW(CountListedAreas(three, 35), std::out_of_range);
  EXPECT_THROW(ValueAtPlace(SpotsWithScales({0, 0}, {}), Nearest({0, 1, 2, 0})), std::out_of_range);
}

TEST(PlaceValue, FirstNearestStationAboveZero) {
  const TSpotList spots = SpotsWithScales({0, -1, 1, 60, 0}, {});
  struct TCase {
    TNearestSpots Nearest;
    int Scale;
    TAlphaColor Color;
  } cases[] = {
      {Nearest({0, 1, 4, 0}), -1, NoPlaceColor},     // none above 0
      {Nearest({0, 1, 2, 3}), 1, spots[2]->Color},   // scale 1 is enough
      {Nearest({3, 2, 1, 0}), 60, spots[3]->Color},  // nearest first
  };
  for (const TCase& c : cases) {
    const TPlaceValue value = ValueAtPlace(spots, c.Nearest);
    EXPECT_EQ(value.Scale, c.Scale);
    EXPECT_EQ(value.Color, c.Color);
  }
}

class AreaIntensity : public ::testing::Test {
 protected:
  TAccessScope Scope;
  TRecordingView View;
};

// The intensity image beside the followed kind: scanned, areas handed over strongest first, the
// place's value from the nearest stations, the stations back in Index order.
TEST_F(AreaIntensity, IntensityImageGivesTheAreaList) {
  const std::vector<TPoint> points = {{10, 100}, {20, 100}, {30, 100}, {40, 100}, {50, 100}};
  TTrevlinAccess thread(&View, MakeSpots(points, {0, 2, 2, 3, 4}), MakeAreas(5));
  QImage picture = TransparentPicture();
  const int scales[] = {30, 46, 70, 36, 0};
  for (size_t i = 0; i < 4; ++i) picture.setPixel(points[i].X, points[i].Y, ScaleColors[scales[i]]);
  SetCurrentPlace({.Nearest = Nearest({4, 3, 0, 1})});
  thread.DoRealShindoTrevlin(*MakeResponse(akTrevlin, 45000, EncodeGif(picture), KIjma_s), false);

  ASSERT_EQ(View.ShindoCalls.size(), 1u);
  const auto& call = View.ShindoCalls[0];
  EXPECT_EQ(call.AreaListCount, 2);
  EXPECT_EQ(call.Areas[0].Index, 2);
  EXPECT_EQ(call.Areas[0].Scale, 70);
  EXPECT_EQ(call.Areas[0].Color, ScaleColors[70]);
  EXPECT_EQ(call.Areas[1].Index, 3);
  EXPECT_EQ(call.NameLists[0].size(), 2u);  // 46 then 70, the list order of the scan
  EXPECT_EQ(call.Scale, 36);                // station 4 is transparent: the next nearest
  EXPECT_EQ(call.Color, ScaleColors[36]);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(thread.SpotList()[i]->Index, i);
  EXPECT_TRUE(View.SpotsCalls.empty());
}

TEST_F(AreaIntensity, BrokenListsAreLoggedNotHandedOver) {
  struct TCase {
    const char* What;
    int AreaIndex;
    int Areas;
    TNearestSpots Nearest;
  } cases[] = {
      {"area index", 7, 5, Nearest({0, 0, 0, 0})},
      {"three areas", 0, 3, Nearest({0, 0, 0, 0})},
      {"nearest index", 0, 5, Nearest({1, 0, 0, 0})},
  };
  for (const TCase& c : cases) {
    TTrevlinAccess thread(&View, MakeSpots({{10, 100}}, {c.AreaIndex}), MakeAreas(c.Areas));
    QImage picture = TransparentPicture();
    picture.setPixel(10, 100, ScaleColors[50]);
    SetCurrentPlace({.Nearest = c.Nearest});
    thread.DoRealShindoTrevlin(*MakeResponse(akTrevlin, 45000, EncodeGif(picture), KIjma_s), false);
    EXPECT_TRUE(View.ShindoCalls.empty()) << c.What;
    EXPECT_EQ(Scope.LogSources(), QStringList{"TTrevlinAccess.DoRealShindoTrevlin"}) << c.What;
  }
}

TEST_F(AreaIntensity, UnreadableImageHandsNothingOver) {
  TTrevlinAccess thread(&View, MakeSpots({{10, 100}}), MakeAreas(5));
  thread.DoRealShindoTrevlin(*MakeResponse(akTrevlin, 45000, QByteArray(100, 'x'), KIjma_s), false);
  EXPECT_TRUE(View.ShindoCalls.empty());
}

}  // namespace
