#include "FrameClock.h"

#include <algorithm>

#include "AccessGlobals.h"
#include "Clock.h"
#include "DateTime.h"

namespace {

// The delay's milliseconds part: the whole second of the 1300..1900 ms delay is the step's own second.
int DelayFraction(int delayMs) { return ((delayMs % 1000) + 1000) % 1000; }

std::int64_t Ms(TDateTime t) { return DateTimeToMilliseconds(t); }

}  // namespace

TFrameStep ComputeFrameStep(TDateTime now, int delayMs, bool clockSynced) {
  const int f = DelayFraction(delayMs);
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

TFrameStep StartReplayStep(TTimeShift& shift, const TReplayStart& start, std::uint64_t timeline, TDateTime now,
                           int delayMs) {
  const TDateTime from = RecodeMilliSecond(start.From, 0);
  shift.Timeline = timeline;
  shift.Speed = std::clamp(start.Speed, 1, MaxReplaySpeed);
  shift.ServiceAnchorMs = Ms(from) + 1000 + DelayFraction(delayMs);
  shift.RealAnchorMs = Ms(now);
  return {from, now};
}

TFrameStep ComputeReplayStep(TTimeShift& shift, TDateTime previous, TDateTime now, int delayMs) {
  TFrameStep step;
  step.RequestTime = IncMilliSecond(RecodeMilliSecond(previous, 0), 1000);
  const TDateTime played = IncMilliSecond(step.RequestTime, 1000 + DelayFraction(delayMs));
  const std::int64_t scheduled = Ms(shift.RealTime(played));
  const std::int64_t stepMs = (1000 + shift.Speed - 1) / shift.Speed;
  if (scheduled < Ms(now) - stepMs || scheduled > Ms(now) + FrameClockStepBackMs) {
    shift.ServiceAnchorMs = Ms(played);
    shift.RealAnchorMs = Ms(now);
  }
  // A little late is made up by the next steps; an access time in the past would let a thread see it
  // before the new RequestTime.
  step.NextAccessTime = MillisecondsToDateTime(std::max(Ms(shift.RealTime(played)), Ms(now)));
  return step;
}

TFrameClock::TFrameClock(TNowFunction now) : FNow(now ? std::move(now) : TNowFunction(AdjustedNow)) {}

void TFrameClock::Publish(const TFrameStep& step, bool newTimeline) {
  if (newTimeline) {
    // RequestTime, its timeline, then NextAccessTime: a thread that sees the new NextAccessTime sees the
    // new timeline, and one that reads the new timeline (before RequestTime) sees the new second. A
    // request of the old second under the new timeline could otherwise block every replayed second
    // as older than it.
    RequestTime = step.RequestTime;
    RequestTimeline = FShift.Timeline;
    NextAccessTime = step.NextAccessTime;
  } else {
    // NextAccessTime first: a thread that sees it before the new RequestTime cannot act yet, because
    // NextAccessTime is not in the past when it is written.
    NextAccessTime = step.NextAccessTime;
    RequestTime = step.RequestTime;
  }
  ++RequestCount;
  FRecentSteps[FStepCount++ % FRecentSteps.size()] = step;
}

void TFrameClock::SetTrevlinTime(int delayMs) {
  const TDateTime now = FNow();
  if (FShift.Live()) {
    Publish(ComputeFrameStep(now, delayMs, ClockSynced.load()), false);
    return;
  }
  const std::int64_t anchor = FShift.RealAnchorMs;
  // StartReplay has taken a step: the last one holds the second played last.
  const TDateTime previous = FRecentSteps[(FStepCount - 1) % FRecentSteps.size()].RequestTime;
  const TFrameStep step = ComputeReplayStep(FShift, previous, now, delayMs);
  if (FShift.RealAnchorMs != anchor) PublishTimeShift(FShift);
  Publish(step, false);
}

void TFrameClock::StartReplay(const TReplayStart& start, int delayMs) {
  const TFrameStep step = StartReplayStep(FShift, start, NewReplayTimeline(), FNow(), delayMs);
  // The shift before the second: a worker that meets the first replayed second measures its age on
  // the replayed clock.
  PublishTimeShift(FShift);
  Publish(step, true);
}

void TFrameClock::ReturnToLive(int delayMs) {
  if (FShift.Live()) return;
  FShift = {};
  PublishTimeShift(FShift);
  Publish(ComputeFrameStep(FNow(), delayMs, ClockSynced.load()), true);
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
  // A faster replay steps more often, and gives the threads a shorter while to see each step.
  if (!steppedBack && IncMilliSecond(next, FrameAdvanceMs / FShift.Speed) > now) return false;
  SetTrevlinTime(delayMs);
  return true;
}
