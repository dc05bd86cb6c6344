/*
 * Checks TAverages and the Trevlin index tables. Create starts at the minute that holds the given
 * time. Add files each sample under its minute, and a time earlier than the current slot opens a
 * new slot. CalcAverage gives the integer mean of recent slots, truncated and clamped to 0..99.
 */
#include <gtest/gtest.h>

#include "DateTime.h"
#include "Records.h"

namespace {
TDateTime At(int minute, int second) { return EncodeDateTime(2023, 9, 6, 12, minute, second); }
}  // namespace

TEST(Averages, EmptyAfterCreate) {
  TAverages a;
  a.Create(At(0, 30));
  EXPECT_EQ(a.CalcAverage(), 0);
  // Created at 12:00:30, the current minute is truncated to 12:00:00.
  EXPECT_DOUBLE_EQ(a.CurrentTime, At(0, 0));
  EXPECT_DOUBLE_EQ(a.Average[0].Minute, At(0, 0));
}

TEST(Averages, SamplesOfOneMinuteShareASlotAndTruncate) {
  TAverages a;
  a.Create(At(0, 0));
  a.Add(10, At(0, 1));
  a.Add(20, At(0, 30));
  a.Add(31, At(0, 59));
  // (10 + 20 + 31) / 3 = 20.33, truncated to 20.
  EXPECT_EQ(a.CalcAverage(), 20);
  EXPECT_EQ(a.Average[0].Count, 3);
}

TEST(Averages, OldMinutesDropOutByAge) {
  TAverages a;
  a.Create(At(0, 0));
  a.Add(10, At(0, 1));
  a.Add(20, At(0, 2));
  a.Add(60, At(5, 0));  // after three idle minutes only its own slot counts
  EXPECT_EQ(a.CalcAverage(), 60);
  a.Add(40, At(6, 0));
  // The 5:00 and 6:00 slots are both recent, so (60 + 40) / 2 = 50.
  EXPECT_EQ(a.CalcAverage(), 50);
}

TEST(Averages, ClampsTo0Through99) {
  TAverages high, low;
  high.Create(At(0, 0));
  high.Add(255, At(0, 1));
  // 255 is clamped to the upper limit of 99.
  EXPECT_EQ(high.CalcAverage(), 99);
  low.Create(At(0, 0));
  low.Add(-1, At(0, 1));
  low.Add(-1, At(0, 2));
  EXPECT_EQ(low.CalcAverage(), 0);
}

TEST(Averages, AClockGoingBackStartsANewSlot) {
  TAverages a;
  a.Create(At(10, 0));
  a.Add(30, At(10, 5));
  a.Add(50, At(9, 0));
  // 9:00 is earlier than 10:05, so the sample goes to slot 1, and the mean of both slots is (30 +
  // 50) / 2 = 40.
  EXPECT_EQ(a.CurrentIndex, 1);
  EXPECT_EQ(a.CalcAverage(), 40);
}

TEST(TrevlinIndex, TablesAndComboSelection) {
  EXPECT_EQ(TrevlinIndexFromCombos(1, 1), KIjma_b);
  EXPECT_STREQ(TrevlinIndexURLStr[KIjma_b], "jma_b");
  EXPECT_STREQ(TrevlinIndexURLStr[KIrsp1000_s], "rsp1000_s");
  EXPECT_EQ(QString::fromUtf8(TrevlinIndexCaption[KIacmap_s]), QStringLiteral("地表最大加速度"));
  EXPECT_EQ(QString::fromUtf8(TrevlinIndexCaption[KIrsp0125_b]), QStringLiteral("地中0.125Hz速度応答"));
}
