#include "FrameClock.h"

#include "AccessGlobals.h"
#include "Clock.h"
#include "DateTime.h"

TFrameStep ComputeFrameStep(TDateTime now, int delayMs, bool clockSynced) {
  const int f = ((delayMs % 1000) + 1000) % 1000;
  const TDateTime wholeSecond = RecodeMilliSecond(now, 0);
  TFrameStep step;
  TDateTime second;
  if (MilliSecondOf(now) > f) {
    second = wholeSecond;
    step.NextAccessTime = IncMilliSecond(RecodeMilliSecond(now, f), 1000);
  } else {
    second = IncMilliSecond(wholeSecond, -1000);
    step.NextAccessTime = RecodeMilliSecond(now, f);
  }
  // Until NTP has set the clock it may run ahead of the service; two seconds back are published.
  step.RequestTime = clockSynced ? second : IncMilliSecond(second, -2000);
  return step;
}

TFrameClock::TFrameClock(TNowFunction now) : FNow(now ? std::move(now) : TNowFunction(AdjustedNow)) {}

void TFrameClock::SetTrevlinTime(int delayMs) {
  const TFrameStep step = ComputeFrameStep(FNow(), delayMs, ClockSynced.load());
  // NextAccessTime first: a thread that sees it before the new RequestTime cannot act yet, because
  // NextAccessTime is not in the past when it is written.
  NextAccessTime = step.NextAccessTime;
  RequestTime = step.RequestTime;
  ++RequestCount;
  FRecentSteps[FStepCount++ % FRecentSteps.size()] = step;
}

TDateTime TFrameClock::AccessTimeOf(TDateTime requestTime) const {
  const std::int64_t wanted = DateTimeToMilliseconds(requestTime);
  for (const TFrameStep& step : FRecentSteps)
    if (step.NextAccessTime != 0 && DateTimeToMilliseconds(step.RequestTime) == wanted) return step.NextAccessTime;
  return 0;
}

bool TFrameClock::AdvanceIfDue(int delayMs) {
  const TDateTime now = FNow();
  const TDateTime next = NextAccessTime.load();
  // After a backward step (the first NTP answer to a fast machine clock, the system clock set back)
  // waiting for the clock to catch up with the old NextAccessTime would stop every request for as long
  // as the step was: a fresh step starts the seconds again from the clock as it is now.
  const bool steppedBack = next > IncMilliSecond(now, FrameClockStepBackMs);
  if (!steppedBack && IncMilliSecond(next, FrameAdvanceMs) > now) return false;
  SetTrevlinTime(delayMs);
  return true;
}
