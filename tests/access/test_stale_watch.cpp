// The age of the newest second: stale only beyond the limit, counted from the start while nothing came,
// fresh again at the next arrival, and a clock set back never makes data old.

#include <gtest/gtest.h>

#include "DateTime.h"
#include "StaleWatch.h"

namespace {

const TDateTime Start = EncodeDateTime(2026, 12, 12, 12, 0, 0);

TDateTime At(int ms) { return IncMilliSecond(Start, ms); }

TEST(StaleWatch, SecondsWithoutFreshData) {
  struct TCase {
    const char* Name;
    int ArrivalMs;  // -1: nothing arrived since the start
    int NowMs;
    int Expected;
  };
  const TCase cases[] = {
      {"nothing yet, within the limit", -1, 5000, 0},
      {"nothing yet, beyond the limit", -1, 5001, 5},
      {"nothing yet, counting up", -1, 12400, 12},
      {"fresh second", 3000, 7000, 0},
      {"second grown old", 3000, 9500, 6},
      {"clock set back behind the arrival", 3000, 1000, 0},
  };
  for (const TCase& c : cases) {
    TStaleWatch watch;
    watch.Start(Start);
    if (c.ArrivalMs >= 0) watch.Fresh(At(c.ArrivalMs));
    EXPECT_EQ(watch.StaleSeconds(At(c.NowMs)), c.Expected) << c.Name;
  }
}

TEST(StaleWatch, NotStartedIsNeverStale) { EXPECT_EQ(TStaleWatch().StaleSeconds(At(60000)), 0); }

TEST(StaleWatch, ClockSetBackCountsAgainFromThere) {
  TStaleWatch watch;
  watch.Start(At(10000));
  EXPECT_EQ(watch.StaleSeconds(At(0)), 0);
  EXPECT_EQ(watch.StaleSeconds(At(5500)), 5);  // five and a half seconds after the step back
}

}  // namespace
