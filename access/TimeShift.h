#pragma once
// The time shift of a replay: which moment of the monitor service the program plays while the adjusted
// clock runs on. Live, the service's moment is the adjusted clock itself. The frame clock owns the shift
// and publishes it here, so that every thread compares the service's times with the clock they belong to.

#include <cstdint>

#include "Types.h"

// The frame clock takes at most one step per 200 ms main-loop tick: five seconds a second is the most a
// replay can play.
inline constexpr int MaxReplaySpeed = 5;

struct TTimeShift {
  std::uint64_t Timeline = 0;        // 0 live; every replay a number of its own
  std::int64_t ServiceAnchorMs = 0;  // a moment of the service, milliseconds of the day count ...
  std::int64_t RealAnchorMs = 0;     // ... and the moment of the adjusted clock that plays it
  int Speed = 1;                     // seconds of the service per second of the clock, 1..MaxReplaySpeed

  bool Live() const { return Timeline == 0; }
  // The service's moment played at the clock's moment `real`; `real` itself while live.
  TDateTime ServiceTime(TDateTime real) const;
  // The first millisecond of the clock at which the service's moment has been played.
  TDateTime RealTime(TDateTime service) const;
};

TTimeShift DetachedCopy(const TTimeShift& shift);

// The shift last published by the frame clock; live before any replay.
TTimeShift PublishedTimeShift();
void PublishTimeShift(const TTimeShift& shift);
// A timeline number that no replay of this process has had yet.
std::uint64_t NewReplayTimeline();

// The service's moment now: the clock every time of the service is compared with (the age of a request,
// the end of a warning). AdjustedNow while live.
TDateTime ServiceNow();
