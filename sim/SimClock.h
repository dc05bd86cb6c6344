#pragma once
// The simulator's own clock and the scenario's time line: Japan time of the machine shifted by a
// fixed offset (so a client has something to correct with NTP), the scenario's time 0, and when a
// second's files are published.

#include <QString>
#include <cstdint>
#include <optional>

#include "Types.h"

class TSimClock {
 public:
  // epoch: the scenario's time 0 (Japan time, whole second); offsetMs: added to the machine's clock.
  TSimClock(TDateTime epoch, std::int64_t offsetMs, double publicationDelaySeconds);

  TDateTime Now() const;
  TDateTime Epoch() const { return FEpoch; }
  // The files of a second exist from that second plus the publication delay.
  bool IsPublished(TDateTime second) const;
  // Whole seconds from time 0 to the second (negative before it).
  std::int64_t ScenarioSecond(TDateTime second) const;
  // The Japan-time second of a scenario second.
  TDateTime SecondAt(std::int64_t scenarioSecond) const;

 private:
  TDateTime FEpoch;
  std::int64_t FOffsetMs;
  std::int64_t FDelayMs;
};

// The scenario's time 0 for a simulator started now: the clock rounded down to a whole second plus the
// offset, itself rounded to whole seconds.
TDateTime EpochForStart(TDateTime now, double startOffsetSeconds);

// A second as the service's file names carry it, "yyyymmddhhnnss"; none when the text is not one.
std::optional<TDateTime> ParseSecondText(const QString& text);
