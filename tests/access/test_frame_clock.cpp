#include <gtest/gtest.h>

#include "AccessGlobals.h"
#include "Clock.h"
#include "DateTime.h"
#include "FrameClock.h"

namespace {

TDateTime At(int hour, int minute, int second, int ms) {
  return EncodeDateTime(2026, 12, 12, hour, minute, second, ms);
}

TEST(FrameClock, WorkedExamples) {
  struct TCase {
    TDateTime Now;
    int Delay;
    bool Synced;
    TDateTime Request, Next;
  };
  const TCase cases[] = {
      {At(12, 0, 5, 500), 1300, true, At(12, 0, 5, 0), At(12, 0, 6, 300)},
      {At(12, 0, 6, 900), 1300, true, At(12, 0, 6, 0), At(12, 0, 7, 300)},
      {At(12, 0, 5, 200), 1300, true, At(12, 0, 4, 0), At(12, 0, 5, 300)},
      {At(10, 0, 0, 950), 1900, true, At(10, 0, 0, 0), At(10, 0, 1, 900)},
      {At(10, 0, 0, 850), 1900, true, At(9, 59, 59, 0), At(10, 0, 0, 900)},
      {At(12, 0, 5, 300), 1300, true, At(12, 0, 4, 0), At(12, 0, 5, 300)},   // ms = f: now itself
      {At(12, 0, 5, 500), 1300, false, At(12, 0, 3, 0), At(12, 0, 6, 300)},  // not synchronised: 2 s back
      {At(0, 0, 0, 100), 1300, true, EncodeDateTime(2026, 12, 11, 23, 59, 59), At(0, 0, 0, 300)},
  };
  for (const auto& c : cases) {
    const TFrameStep step = ComputeFrameStep(c.Now, c.Delay, c.Synced);
    EXPECT_EQ(DateTimeToMilliseconds(step.RequestTime), DateTimeToMilliseconds(c.Request))
        << FormatDateTime("hh:nn:ss.zzz", c.Now).toStdString();
    EXPECT_EQ(DateTimeToMilliseconds(step.NextAccessTime), DateTimeToMilliseconds(c.Next))
        << FormatDateTime("hh:nn:ss.zzz", c.Now).toStdString();
  }
}

// The main loop ticks every 200 ms: each second is asked for exactly once, 1.3 s after its start,
// and the clock advances 600 ms after the threads were due.
TEST(FrameClock, MainLoopAdvancesOneSecondPerSecond) {
  ClockSynced = true;
  TDateTime now = At(12, 0, 5, 500);
  TFrameClock clock([&] { return now; });
  const auto requestsBefore = RequestCount.load();
  clock.SetTrevlinTime(1300);
  std::vector<std::int64_t> requested{DateTimeToMilliseconds(RequestTime.load())};
  for (int tick = 0; tick < 50; ++tick) {
    now = IncMilliSecond(now, 200);
    if (clock.AdvanceIfDue(1300)) {
      requested.push_back(DateTimeToMilliseconds(RequestTime.load()));
      EXPECT_EQ(DateTimeToMilliseconds(NextAccessTime.load()) - requested.back(), 1300);
      EXPECT_GE(DateTimeToMilliseconds(now) - (requested.back() - 1000 + 1300), 600);
    }
  }
  ASSERT_EQ(requested.size(), 10u);  // the first step, then one per second from 12:00:06.900 to 12:00:14.900
  for (std::size_t i = 1; i < requested.size(); ++i) EXPECT_EQ(requested[i] - requested[i - 1], 1000);
  EXPECT_EQ(RequestCount.load() - requestsBefore, 10);
  ClockSynced = false;
  NextAccessTime = 0;
  RequestTime = 0;
}

// A clock that steps back (NTP corrects a fast machine clock, the system clock is set back) must not
// stop the requests until it catches up with the old NextAccessTime: within 2 s a new second is asked for.
TEST(FrameClock, BackwardClockStepResumesRequestsWithinTwoSeconds) {
  ClockSynced = true;
  for (const std::int64_t stepBackMs : {std::int64_t{10'000}, std::int64_t{366} * 86'400'000}) {
    TDateTime now = At(12, 0, 5, 500);
    TFrameClock clock([&] { return now; });
    clock.SetTrevlinTime(1300);
    TDateTime lastAccess = 0;
    now = IncMilliSecond(now, -stepBackMs);
    bool resumed = false;
    for (int tick = 0; tick < 10 && !resumed; ++tick) {  // 2 s of 200 ms ticks
      now = IncMilliSecond(now, 200);
      clock.AdvanceIfDue(1300);
      const TDateTime next = NextAccessTime.load();
      // What a polling thread does: act once per NextAccessTime when the clock has reached it.
      if (next != lastAccess && now >= next) {
        lastAccess = next;
        resumed = true;
        EXPECT_LT(MilliSecondsBetween(RequestTime.load(), now), 3000) << stepBackMs;
      }
    }
    EXPECT_TRUE(resumed) << "step back of " << stepBackMs << " ms";
  }
  ClockSynced = false;
  NextAccessTime = 0;
  RequestTime = 0;
}

// A clock running normally never takes the early step: NextAccessTime is at most 1.9 s ahead.
TEST(FrameClock, NoEarlyStepOnASteadyClock) {
  ClockSynced = true;
  TDateTime now = At(12, 0, 5, 50);
  TFrameClock clock([&] { return now; });
  clock.SetTrevlinTime(1900);  // NextAccessTime 12:00:05.900 ... as far ahead as a step puts it
  now = At(12, 0, 5, 950);
  clock.SetTrevlinTime(1900);  // 12:00:06.900, 950 ms ahead
  EXPECT_FALSE(clock.AdvanceIfDue(1900));
  ClockSynced = false;
  NextAccessTime = 0;
  RequestTime = 0;
}

}  // namespace
