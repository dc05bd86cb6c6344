#include "StaleWatch.h"

#include "DateTime.h"

void TStaleWatch::Start(TDateTime now) { FSince = now; }

int TStaleWatch::StaleSeconds(TDateTime now) {
  if (FSince <= 0) return 0;
  // A clock set back (an NTP correction) tells nothing of the data's age.
  if (now < FSince) FSince = now;
  const std::int64_t ms = MilliSecondsBetween(FSince, now);
  return ms > LimitSeconds * 1000LL ? static_cast<int>(ms / 1000) : 0;
}
