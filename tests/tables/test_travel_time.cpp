/*
 * Checks the conversion from elapsed seconds and focal depth to the distances reached by the P and
 * S fronts, and the reading of the travel-time table from text and from the built-in resource. It
 * also checks the straight distance from the hypocentre, with and without a shortening by
 * magnitude. Fronts wraps SecondToDistance, which writes both distances through references; the -1
 * defaults show whether a call wrote them at all.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <limits>

#include "LogCapture.h"
#include "TravelTime.h"

namespace {

struct TFronts {
  float P = -1, S = -1;
};

TFronts Fronts(float seconds, int depth) {
  TFronts f;
  SecondToDistance(seconds, depth, f.P, f.S);
  return f;
}

}  // namespace

TEST(TravelTime, WorkedDistancesOfTheFronts) {
  // The rows expecting 0 for both fronts are inputs that give no distance: zero seconds, 241 s,
  // and depths 100, 155 and -6 at the given times.
  const struct {
    float seconds;
    int depth;
    float p, s;
  } cases[] = {{60, 50, 441.06f, 239.83f},
               {10, 10, 56.99f, 32.14f},
               {240, 0, 1887.32f, 1014.81f},
               {0.416f, 0, 2.0f, 1.18f},
               {0, 0, 0, 0},
               {10, 100, 0, 0},
               {241, 0, 0, 0},
               {30, 155, 0, 0},
               {30, -6, 0, 0}};
  for (const auto& c : cases) {
    const TFronts f = Fronts(c.seconds, c.depth);
    EXPECT_NEAR(f.P, c.p, 0.005) << c.seconds << " s, " << c.depth << " km";
    EXPECT_NEAR(f.S, c.s, 0.005) << c.seconds << " s, " << c.depth << " km";
  }
  EXPECT_EQ(Fronts(0.416f, 0).P, 2.0f);  // an exact row, not a curve through it
  const TFronts nan = Fronts(std::numeric_limits<float>::quiet_NaN(), 0);
  EXPECT_EQ(nan.P, 0);
  EXPECT_EQ(nan.S, 0);
}

TEST(TravelTime, DepthsRoundToTheNearestBlockHalvesToEven) {
  // Depth rounds to the nearest block of ten, halves going to the even block. So 5 becomes 0, 15
  // becomes 20, 25 also becomes 20, and 145 becomes 140, while 150 is already a block.
  const struct { int depth, block; } cases[] = {{5, 0}, {-5, 0}, {15, 20}, {25, 20}, {145, 140}, {150, 150}};
  for (const auto& c : cases) {
    // At 35.5 s every case gives a positive distance, so the equality is not merely 0 against 0.
    const TFronts f = Fronts(35.5f, c.depth), g = Fronts(35.5f, c.block);
    EXPECT_EQ(f.P, g.P) << c.depth;
    EXPECT_EQ(f.S, g.S) << c.depth;
    EXPECT_GT(f.P, 0) << c.depth;
  }
}

TEST(TravelTime, TableFollowsTheDepthChangesAndStopsAtABadLine) {
  QFile file(QStringLiteral(TREVLIN_TEST_FIXTURES "/tables/traveltime_malformed.csv"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const TTravelTimes table = ParseTravelTimeTable(QString::fromUtf8(file.readAll()));
  EXPECT_FLOAT_EQ(table[0][1].STime, 0.703f);
  EXPECT_EQ(table[0][2].Distance, 4);  // the three-field line is skipped
  EXPECT_EQ(table[0][3].Distance, 0);
  // Depth 20 follows depth 0: the second block, whatever its depth.
  EXPECT_EQ(table[1][0].Depth, 20);
  EXPECT_FLOAT_EQ(table[1][1].PTime, 1.5f);
  EXPECT_EQ(table[1][2].PTime, 0);  // "x" ended the reading
  // Reading stopped inside the second block, so the third block was never filled and keeps its
  // zero depth.
  EXPECT_EQ(table[2][0].Depth, 0);
}

TEST(TravelTime, DamagedTableGivesNoDistanceInsteadOfGarbage) {
  // The table starts zeroed and only two rows are set, so 3 s lies beyond every row with a
  // positive time.
  TTravelTimes table{};
  table[0][0] = {0, 0, 0, 0};
  table[0][1] = {1, 2, 0, 5};
  float p = -1, s = -1;
  SecondToDistanceIn(table, 3, 0, p, s);  // the rows after the second are zero
  EXPECT_TRUE(std::isfinite(p));
  EXPECT_TRUE(std::isfinite(s));
}

TEST(TravelTime, ResourceFillsEveryBlock) {
  const TTravelTimes& table = TravelTimes();
  // Block k holds depth 10k, each block ends at 2000 km, and both times rise strictly from row to
  // row.
  for (int k = 0; k < TravelTimeDepthCount; ++k) {
    EXPECT_EQ(table[k][0].Depth, 10 * k);
    EXPECT_EQ(table[k][TravelTimeRowCount - 1].Distance, 2000);
    for (int j = 1; j < TravelTimeRowCount; ++j) {
      EXPECT_GT(table[k][j].PTime, table[k][j - 1].PTime);
      EXPECT_GT(table[k][j].STime, table[k][j - 1].STime);
    }
  }
  // Block 15 is depth 150 km; these are its times at 2000 km.
  EXPECT_FLOAT_EQ(table[15][TravelTimeRowCount - 1].PTime, 241.784f);
  EXPECT_FLOAT_EQ(table[15][TravelTimeRowCount - 1].STime, 434.190f);
}

TEST(Distance, StraightLineFromTheHypocentre) {
  const TPointF epicenter{135, 35};
  // At the epicentre itself, the distance is just the depth.
  EXPECT_NEAR(GetDistance(epicenter, 10, epicenter), 10.0f, 1e-3);
  EXPECT_NEAR(GetDistance(epicenter, 0, epicenter), 0.0f, 1e-3);
  // Half a degree of latitude north with a 10 km depth gives 56.32 km in a straight line.
  EXPECT_NEAR(GetDistance(epicenter, 10, {135, 35.5f}), 56.32f, 0.01);
}

TEST(Distance, ShortenedByHalfTheFaultLength) {
  const TPointF epicenter{135, 35};
  const float full = GetDistance(epicenter, 10, {135, 36.5f});
  const struct {
    float magnitude;
    int shortening;
  } cases[] = {{5.0f, 2}, {6.0f, 6}, {7.0f, 18}, {8.0f, 58}};
  for (const auto& c : cases)
    EXPECT_NEAR(GetDistanceWithMagnitude(epicenter, 10, c.magnitude, {135, 36.5f}), full - c.shortening, 1e-3)
        << c.magnitude;
  EXPECT_NEAR(GetDistanceWithMagnitude(epicenter, 10, 7.0f, {135, 35.5f}), 38.32f, 0.01);
  // Both this call and the M9 one below give exactly 3 km, a floor the shortening does not go
  // below here.
  EXPECT_EQ(GetDistanceWithMagnitude(epicenter, 10, 7.0f, epicenter), 3.0f);
  EXPECT_EQ(GetDistanceWithMagnitude(epicenter, 10, 9.0f, {135, 36.5f}), 3.0f);
}

TEST(Distance, ImpossibleInputIsLoggedAndGivesZero) {
  LogCapture log;
  // A NaN longitude gives zero and exactly one log record naming GetDistance.
  EXPECT_EQ(GetDistance({std::numeric_limits<float>::quiet_NaN(), 35}, 10, {135, 35}), 0.0f);
  const auto records = log.Take();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Message1, QStringLiteral("GetDistance"));
}
