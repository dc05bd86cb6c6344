/*
 * Converts between moments of the adjusted clock and moments of the service through two anchors
 * and a speed. The frame clock publishes one shift into a guarded global, and ServiceNow applies
 * it to AdjustedNow. Replay timeline numbers come from an atomic counter whose first result is 1.
 */
#include "TimeShift.h"

#include <atomic>

#include "Clock.h"
#include "DateTime.h"
#include "Guarded.h"

namespace {
TGuarded<TTimeShift> Published;
std::atomic<std::uint64_t> LastTimeline{0};
}  // namespace

TDateTime TTimeShift::ServiceTime(TDateTime real) const {
  if (Live()) return real;
  return MillisecondsToDateTime(ServiceAnchorMs + (DateTimeToMilliseconds(real) - RealAnchorMs) * Speed);
}

TDateTime TTimeShift::RealTime(TDateTime service) const {
  if (Live()) return service;
  // With Speed 5 and ahead 12 ms, realAhead is (12 + 4) / 5 = 3, and ahead -12 gives -(12 / 5) =
  // -2; both are the earliest real offsets whose service moment is at or past the target.
  const std::int64_t ahead = DateTimeToMilliseconds(service) - ServiceAnchorMs;
  // Rounded up, so that the service's moment has been reached at the moment returned.
  const std::int64_t realAhead = ahead >= 0 ? (ahead + Speed - 1) / Speed : -((-ahead) / Speed);
  return MillisecondsToDateTime(RealAnchorMs + realAhead);
}

TTimeShift DetachedCopy(const TTimeShift& shift) { return shift; }

TTimeShift PublishedTimeShift() { return Published.Get(); }

void PublishTimeShift(const TTimeShift& shift) { Published.Set(shift); }

std::uint64_t NewReplayTimeline() { return LastTimeline.fetch_add(1) + 1; }

TDateTime ServiceNow() { return PublishedTimeShift().ServiceTime(AdjustedNow()); }
