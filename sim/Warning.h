#pragma once
// The warning in force at a second: the latest report of the scenario's earthquakes, with every
// value the EEW document and the warning images need resolved.

#include <QString>
#include <optional>

#include "Scenario.h"
#include "SimClock.h"
#include "Types.h"

struct TWarning {
  int QuakeIndex = 0;
  int Number = 1;
  bool Final = false, Cancel = false, Training = false, Alert = false;
  double Latitude = 0, Longitude = 0, Magnitude = 0;
  int Depth = 0;
  QString RegionName, RegionCode, CalcIntensity;
  TDateTime OriginTime = 0;  // Japan time
  TDateTime ReportTime = 0;
  QString ReportId;  // "yyyymmddhhnnss" of the origin time plus the quake's id delay
  TPointF Epicenter() const { return {static_cast<float>(Longitude), static_cast<float>(Latitude)}; }
};

// The report in force at the scenario second: issued at or before it and, once the last report of its
// earthquake is out, not older than the earthquake's hold time. The newest report wins when earthquakes overlap.
std::optional<TWarning> WarningAt(const TScenario& scenario, const TSimClock& clock, std::int64_t scenarioSecond);
