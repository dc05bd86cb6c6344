#pragma once
// The frame clock: which monitor second the polling threads ask for next, and when. The window's
// main loop and the headless run drive it the same way, every 200 ms. It also plays the past: while
// replaying it asks for the seconds from a chosen moment on, one or more per second of the clock.

#include <array>
#include <functional>

#include "TimeShift.h"
#include "Types.h"

// The main loop advances the clock this long after the threads were due, so each has seen it.
inline constexpr int FrameAdvanceMs = 600;
// A NextAccessTime further ahead of the clock than this can only come from a clock that stepped back.
inline constexpr int FrameClockStepBackMs = 2000;
inline constexpr int DefaultMonitorDelayMs = 1300;

struct TFrameStep {
  TDateTime RequestTime = 0;     // the monitor second to ask for, a whole second
  TDateTime NextAccessTime = 0;  // when to ask for it, on the adjusted clock
};

struct TReplayStart {
  TDateTime From = 0;  // the first second played, Japan time (its milliseconds are dropped)
  int Speed = 1;       // seconds played per second, 1..MaxReplaySpeed
};

// One step at the time Now: NextAccessTime is the first moment at or after Now whose millisecond
// field is the delay's milliseconds part; RequestTime the second 1 s + that before it, two seconds
// further back while the clock is not synchronised.
TFrameStep ComputeFrameStep(TDateTime now, int delayMs, bool clockSynced);

// The first step of a replay at the time Now: the shift plays From + 1 s + the delay's milliseconds at
// Now, the moment at which the threads ask for From. Timeline is the replay's number.
TFrameStep StartReplayStep(TTimeShift& shift, const TReplayStart& start, std::uint64_t timeline, TDateTime now,
                           int delayMs);
// A replay's next step after the second Previous: the second after it, asked for when the shift plays
// it 1 s + the delay's milliseconds later; never a second skipped. When that moment lies more than one
// step behind Now (the main loop cannot keep up, the clock jumped ahead) or more than 2 s ahead of it
// (the clock stepped back), the shift is anchored anew so that it is Now.
TFrameStep ComputeReplayStep(TTimeShift& shift, TDateTime previous, TDateTime now, int delayMs);

class TFrameClock {
 public:
  using TNowFunction = std::function<TDateTime()>;
  // Now defaults to the adjusted clock.
  explicit TFrameClock(TNowFunction now = {});

  // One step: publishes NextAccessTime, then RequestTime, and counts the request.
  void SetTrevlinTime(int delayMs);
  // The main loop's test: steps when NextAccessTime + 600 ms (divided by the replay's speed) has passed,
  // or at once when NextAccessTime lies more than 2 s ahead of the clock (the clock stepped back); true
  // when it stepped.
  bool AdvanceIfDue(int delayMs);
  // When the threads were to ask for the monitor second, for one of the last 16 steps; 0 otherwise.
  TDateTime AccessTimeOf(TDateTime requestTime) const;

  // Plays the past from start.From on; the first second is asked for at once. A replay running already
  // is replaced. The speed is limited to 1..MaxReplaySpeed.
  void StartReplay(const TReplayStart& start, int delayMs);
  // Back to the present: the current second is asked for at once. Nothing while live.
  void ReturnToLive(int delayMs);
  bool IsReplaying() const { return !FShift.Live(); }
  int ReplaySpeed() const { return FShift.Speed; }
  // What the time box shows: the moment being played while replaying, the adjusted clock otherwise.
  TDateTime ShownTime() const { return FShift.ServiceTime(FNow()); }
  // The clock the steps are taken on.
  TDateTime Now() const { return FNow(); }

 private:
  // NextAccessTime and RequestTime of the step, and with a new timeline the timeline too.
  void Publish(const TFrameStep& step, bool newTimeline);

  TNowFunction FNow;
  TTimeShift FShift;
  std::array<TFrameStep, 16> FRecentSteps{};
  std::size_t FStepCount = 0;
};
