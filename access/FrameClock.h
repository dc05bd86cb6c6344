#pragma once
// The frame clock: which monitor second the polling threads ask for next, and when. The window's
// main loop and the headless run drive it the same way, every 200 ms.

#include <array>
#include <functional>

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

// One step at the time Now: NextAccessTime is the first moment at or after Now whose millisecond
// field is the delay's milliseconds part; RequestTime the second 1 s + that before it, two seconds
// further back while the clock is not synchronised.
TFrameStep ComputeFrameStep(TDateTime now, int delayMs, bool clockSynced);

class TFrameClock {
 public:
  using TNowFunction = std::function<TDateTime()>;
  // Now defaults to the adjusted clock.
  explicit TFrameClock(TNowFunction now = {});

  // One step: publishes NextAccessTime, then RequestTime, and counts the request.
  void SetTrevlinTime(int delayMs);
  // The main loop's test: steps when NextAccessTime + 600 ms has passed, or at once when NextAccessTime
  // lies more than 2 s ahead of the clock (the clock stepped back); true when it stepped.
  bool AdvanceIfDue(int delayMs);
  // When the threads were to ask for the monitor second, for one of the last 16 steps; 0 otherwise.
  TDateTime AccessTimeOf(TDateTime requestTime) const;

 private:
  TNowFunction FNow;
  std::array<TFrameStep, 16> FRecentSteps{};
  std::size_t FStepCount = 0;
};
