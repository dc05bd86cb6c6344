#include <gtest/gtest.h>

#include "AccessGlobals.h"
#include "Clock.h"
#include "DateTime.h"
#include "FrameClock.h"
#include "TimeShift.h"

namespace {

TDateTime At(int hour, int minute, int second, int ms) {
  return EncodeDateTime(2026, 12, 12, hour, minute, second, ms);
}

std::int64_t Ms(TDateTime t) { return DateTimeToMilliseconds(t); }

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

// The past played: 2011-03-11 14:46:00 and the seconds after it, while the clock reads 2026.
TDateTime Past(int second, int ms = 0) { return EncodeDateTime(2011, 3, 11, 14, 46, second, ms); }

TTimeShift Shift(int speed, TDateTime service, TDateTime real) { return {1, Ms(service), Ms(real), speed}; }

TEST(TimeShift, WorkedValues) {
  const TDateTime real = At(12, 0, 0, 0);
  struct TCase {
    int Speed;
    TDateTime Real, Service;
  };
  // Both ways: the service's moment played at a moment of the clock, and when the clock plays it.
  const TCase exact[] = {
      {1, IncMilliSecond(real, 500), Past(1, 800)},
      {4, IncMilliSecond(real, 250), Past(2, 300)},
      {4, IncMilliSecond(real, -1000), EncodeDateTime(2011, 3, 11, 14, 45, 57, 300)},
      {5, IncMilliSecond(real, 200), Past(2, 300)},
  };
  for (const TCase& c : exact) {
    const TTimeShift shift = Shift(c.Speed, Past(1, 300), real);
    EXPECT_EQ(Ms(shift.ServiceTime(c.Real)), Ms(c.Service)) << c.Speed;
    EXPECT_EQ(Ms(shift.RealTime(c.Service)), Ms(c.Real)) << c.Speed;
  }
  // A moment between two milliseconds of the clock is reached at the later one.
  const TTimeShift third = Shift(3, Past(1, 300), real);
  EXPECT_EQ(Ms(third.RealTime(Past(2, 300))), Ms(real) + 334);
  EXPECT_EQ(Ms(third.RealTime(Past(0, 300))), Ms(real) - 333);
  // Live, both are the clock itself.
  EXPECT_EQ(TTimeShift{}.ServiceTime(real), real);
  EXPECT_EQ(TTimeShift{}.RealTime(real), real);
}

TEST(FrameClock, ReplayStepWorkedValues) {
  const TDateTime n = At(12, 0, 0, 0);
  const auto later = [n](int ms) { return IncMilliSecond(n, ms); };
  struct TCase {
    const char* Name;
    int Speed, Delay;
    TDateTime Now;
    TDateTime Request, Next;
    TDateTime AnchorService, AnchorReal;  // the shift after the step
  };
  // Every case follows the first step of a replay from 14:46:00 at the clock's 12:00:00.000.
  const TCase cases[] = {
      {"on time", 1, 1300, later(600), Past(1), later(1000), Past(1, 300), n},
      {"four a second", 4, 1300, later(150), Past(1), later(250), Past(1, 300), n},
      {"a little late", 4, 1300, later(300), Past(1), later(300), Past(1, 300), n},
      {"a step behind", 4, 1300, later(600), Past(1), later(600), Past(2, 300), later(600)},
      {"delay 1900", 2, 1900, later(300), Past(1), later(500), Past(1, 900), n},
      {"clock stepped back", 1, 1300, later(-3000), Past(1), later(-3000), Past(2, 300), later(-3000)},
      {"clock jumped ahead", 1, 1300, later(60000), Past(1), later(60000), Past(2, 300), later(60000)},
  };
  for (const TCase& c : cases) {
    TTimeShift shift;
    const TFrameStep first = StartReplayStep(shift, {Past(0, 700), c.Speed}, 7, n, c.Delay);
    EXPECT_EQ(Ms(first.RequestTime), Ms(Past(0))) << c.Name;
    EXPECT_EQ(Ms(first.NextAccessTime), Ms(n)) << c.Name;
    const TFrameStep step = ComputeReplayStep(shift, first.RequestTime, c.Now, c.Delay);
    EXPECT_EQ(Ms(step.RequestTime), Ms(c.Request)) << c.Name;
    EXPECT_EQ(Ms(step.NextAccessTime), Ms(c.Next)) << c.Name;
    EXPECT_EQ(shift.ServiceAnchorMs, Ms(c.AnchorService)) << c.Name;
    EXPECT_EQ(shift.RealAnchorMs, Ms(c.AnchorReal)) << c.Name;
    EXPECT_EQ(shift.Timeline, 7u) << c.Name;
  }
}

class FrameClockReplay : public ::testing::Test {
 protected:
  void TearDown() override {
    Clock.ReturnToLive(1300);
    ClockSynced = false;
    NextAccessTime = 0;
    RequestTime = 0;
  }
  TDateTime Now = At(12, 0, 5, 500);
  TFrameClock Clock{[this] { return Now; }};
};

// Ticks of 200 ms for 20 s at each speed: every second from the first on exactly once and in order, as
// many a second as the speed asks, none asked for before the threads could see it.
TEST_F(FrameClockReplay, MainLoopPlaysEverySecondAtItsSpeed) {
  for (const int speed : {1, 2, 4, 5}) {
    Clock.StartReplay({Past(0), speed}, 1300);
    std::vector<std::int64_t> requested{Ms(RequestTime.load())};
    const TDateTime end = IncMilliSecond(Now, 20'000);
    while (Now < end) {
      const TDateTime before = NextAccessTime.load();
      Now = IncMilliSecond(Now, 200);
      if (!Clock.AdvanceIfDue(1300)) continue;
      requested.push_back(Ms(RequestTime.load()));
      EXPECT_GE(Ms(NextAccessTime.load()), Ms(Now)) << speed;
      EXPECT_GE(Ms(Now) - Ms(before), FrameAdvanceMs / speed) << speed;
    }
    EXPECT_EQ(requested.front(), Ms(Past(0))) << speed;
    for (std::size_t i = 1; i < requested.size(); ++i) ASSERT_EQ(requested[i] - requested[i - 1], 1000) << speed;
    EXPECT_NEAR(static_cast<double>(requested.size()), 20.0 * speed, 1.0) << speed;
  }
}

TEST_F(FrameClockReplay, StartAndReturnPublishTheTimeline) {
  ClockSynced = true;
  Clock.SetTrevlinTime(1300);
  EXPECT_EQ(RequestTimeline.load(), 0u);
  EXPECT_FALSE(Clock.IsReplaying());

  Clock.StartReplay({Past(0, 999), 3}, 1300);
  EXPECT_TRUE(Clock.IsReplaying());
  EXPECT_EQ(Clock.ReplaySpeed(), 3);
  EXPECT_NE(RequestTimeline.load(), 0u);
  EXPECT_EQ(Ms(RequestTime.load()), Ms(Past(0)));
  EXPECT_EQ(Ms(NextAccessTime.load()), Ms(Now));
  // The time box shows the replayed moment: the second asked for plus the delay, like the live clock.
  EXPECT_EQ(Ms(Clock.ShownTime()), Ms(Past(1, 300)));
  const TTimeShift published = PublishedTimeShift();
  EXPECT_EQ(published.Timeline, RequestTimeline.load());
  EXPECT_EQ(Ms(published.ServiceTime(IncMilliSecond(Now, 1000))), Ms(Past(4, 300)));

  // A second replay is a timeline of its own.
  const std::uint64_t first = RequestTimeline.load();
  Clock.StartReplay({Past(30), 1}, 1300);
  EXPECT_NE(RequestTimeline.load(), first);
  EXPECT_NE(RequestTimeline.load(), 0u);

  Now = IncMilliSecond(Now, 400);
  Clock.ReturnToLive(1300);
  EXPECT_FALSE(Clock.IsReplaying());
  EXPECT_EQ(RequestTimeline.load(), 0u);
  EXPECT_TRUE(PublishedTimeShift().Live());
  EXPECT_EQ(Ms(RequestTime.load()), Ms(At(12, 0, 5, 0)));  // the present second again (12:00:05.900 now)
  EXPECT_EQ(Ms(NextAccessTime.load()), Ms(At(12, 0, 6, 300)));
  EXPECT_EQ(Clock.ShownTime(), Now);
}

// Speeds outside 1..5 are limited to it.
TEST_F(FrameClockReplay, SpeedIsLimited) {
  for (const auto& [asked, used] : {std::pair{0, 1}, {-3, 1}, {9, MaxReplaySpeed}}) {
    Clock.StartReplay({Past(0), asked}, 1300);
    EXPECT_EQ(Clock.ReplaySpeed(), used) << asked;
  }
}

}  // namespace
