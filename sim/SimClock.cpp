/*
 * Keeps the simulator's time line: Now is the machine's Japan time plus a fixed offset, and
 * scenario seconds count whole seconds from the epoch. A second counts as published once Now
 * passes it by the delay, which is held in whole milliseconds.
 */
#include "SimClock.h"

#include <cmath>

#include "Clock.h"
#include "DateTime.h"

TSimClock::TSimClock(TDateTime epoch, std::int64_t offsetMs, double publicationDelaySeconds)
    : FEpoch(epoch), FOffsetMs(offsetMs), FDelayMs(std::llround(publicationDelaySeconds * 1000.0)) {}

TDateTime TSimClock::Now() const { return IncMilliSecond(JapanNow(), FOffsetMs); }

bool TSimClock::IsPublished(TDateTime second) const {
  return DateTimeToMilliseconds(Now()) >= DateTimeToMilliseconds(second) + FDelayMs;
}

std::int64_t TSimClock::ScenarioSecond(TDateTime second) const {
  const std::int64_t ms = DateTimeToMilliseconds(second) - DateTimeToMilliseconds(FEpoch);
  // Rounds toward minus infinity, so 500 ms before the epoch is second -1, not 0.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

TDateTime TSimClock::SecondAt(std::int64_t scenarioSecond) const {
  return IncMilliSecond(FEpoch, scenarioSecond * 1000);
}

TDateTime EpochForStart(TDateTime now, double startOffsetSeconds) {
  const std::int64_t ms = DateTimeToMilliseconds(now);
  // Drops the milliseconds, then adds the offset rounded to whole seconds: 12:00:00.750 with 2.6 s
  // gives 12:00:03.
  return MillisecondsToDateTime(ms - ms % 1000 + std::llround(startOffsetSeconds) * 1000);
}

std::optional<TDateTime> ParseSecondText(const QString& text) {
  if (text.size() != 14) return std::nullopt;
  TDateTimeParts parts;
  bool ok[6];
  parts.Year = text.mid(0, 4).toInt(&ok[0]);
  parts.Month = text.mid(4, 2).toInt(&ok[1]);
  parts.Day = text.mid(6, 2).toInt(&ok[2]);
  parts.Hour = text.mid(8, 2).toInt(&ok[3]);
  parts.Minute = text.mid(10, 2).toInt(&ok[4]);
  parts.Second = text.mid(12, 2).toInt(&ok[5]);
  TDateTime t = 0;
  // Every field must parse as a number before encoding is tried.
  for (const bool b : ok)
    if (!b) return std::nullopt;
  if (!TryEncodeDateTime(parts, t)) return std::nullopt;
  return t;
}
