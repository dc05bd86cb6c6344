/*
 * Decides, one loop turn at a time, when an NTP exchange is due. Turn checks the spacing and the
 * schedule, and ExchangeDone restarts both from the exchange's end by stepping through
 * NTPIntervals.
 */
#include "NTPSchedule.h"

#include "DateTime.h"

TNTPSchedule::TNTPSchedule(TDateTime now) : FNextTime(IncMilliSecond(now, NTPFirstDelayMs)), FLastTimeCheckTime(now) {}

bool TNTPSchedule::Turn(TDateTime now) {
  // FLastNTPTime starts at 0, so the spacing test passes before the first exchange, and a noted
  // jump skips the wait for FNextTime.
  const bool due = SecondsBetween(FLastNTPTime, now) > NTPMinSpacingSeconds && (FTimeJumped || now >= FNextTime);
  if (!due && MilliSecondsBetween(FLastTimeCheckTime, now) > NTPJumpGapMs) FTimeJumped = true;
  FLastTimeCheckTime = now;
  return due;
}

void TNTPSchedule::ExchangeDone(TDateTime now) {
  FLastNTPTime = now;
  SetNextTime(now);
  FTimeJumped = false;
  FLastTimeCheckTime = now;
}

void TNTPSchedule::SetNextTime(TDateTime now) {
  // From the fifth exchange on (FCount 4 and beyond) the interval stays 1800 s.
  const int seconds = FCount >= 0 && FCount < static_cast<int>(NTPIntervals.size()) ? NTPIntervals[FCount] : 1800;
  FNextTime = IncMilliSecond(now, seconds * 1000LL);
  ++FCount;
}
