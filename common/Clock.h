#pragma once
// The program's own clock: Japan time read from the system's UTC clock, whatever the machine's
// time zone, corrected by the offset the NTP client measures. The system clock is never set.

#include <atomic>

#include "Types.h"

// Days added by AdjustedNow; written only by the NTP client.
extern std::atomic<double> ClockOffset;
// True once the NTP client has set ClockOffset.
extern std::atomic<bool> ClockSynced;

inline constexpr double JapanUtcOffsetDays = 9.0 / 24.0;

// Japan time (UTC + 9 h, no daylight saving) of the system clock, millisecond resolution.
TDateTime JapanNow();
// JapanNow + ClockOffset: every time compared with the service, log stamps, the clock shown.
TDateTime AdjustedNow();
