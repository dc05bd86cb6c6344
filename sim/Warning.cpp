/*
 * Finds the warning in force at a scenario second and fills it in from the scenario. WarningAt
 * takes, for each quake, the latest report already issued and keeps the newest of these. Resolve
 * then merges the report's optional overrides with the quake's own values. It converts scenario
 * seconds into clock times counted from the clock's epoch.
 */
#include "Warning.h"

#include <cmath>

#include "DateTime.h"
#include "ShakingModel.h"

namespace {

// Rounds to the nearest millisecond: 12.3456 s becomes 12346 ms after the epoch.
TDateTime AtScenarioTime(const TSimClock& clock, double seconds) {
  return IncMilliSecond(clock.Epoch(), std::llround(seconds * 1000.0));
}

TWarning Resolve(const TScenario& scenario, const TSimClock& clock, int quakeIndex, const TScenarioReport& report) {
  const TScenarioQuake& quake = scenario.Quakes[quakeIndex];
  TWarning w;
  w.QuakeIndex = quakeIndex;
  w.Number = report.Number;
  w.Final = report.Final;
  w.Cancel = report.Cancel;
  w.Training = report.Training;
  w.Alert = report.Alert;
  w.Latitude = report.Latitude.value_or(quake.Latitude);
  w.Longitude = report.Longitude.value_or(quake.Longitude);
  w.Magnitude = report.Magnitude.value_or(quake.Magnitude);
  w.Depth = report.Depth.value_or(quake.Depth);
  w.RegionName = quake.RegionName;
  w.RegionCode = quake.RegionCode;
  // The service reports whole-second origin times.
  w.OriginTime = AtScenarioTime(clock, std::floor(quake.Origin));
  w.ReportTime = AtScenarioTime(clock, std::floor(quake.Origin + report.Time));
  // ReportIdDelay is in seconds, added to the already floored origin time.
  w.ReportId =
      FormatDateTime(QStringLiteral("yyyymmddhhnnss"), IncMilliSecond(w.OriginTime, quake.ReportIdDelay * 1000LL));
  // An empty CalcIntensity in the report means the value comes from the shaking model at the
  // resolved epicentre, depth and magnitude.
  w.CalcIntensity =
      report.CalcIntensity.isEmpty() ? MaxIntensityText(w.Epicenter(), w.Depth, w.Magnitude) : report.CalcIntensity;
  return w;
}

}  // namespace

std::optional<TWarning> WarningAt(const TScenario& scenario, const TSimClock& clock, std::int64_t scenarioSecond) {
  std::optional<TWarning> best;
  double bestIssued = 0;
  const double t = static_cast<double>(scenarioSecond);
  for (int q = 0; q < static_cast<int>(scenario.Quakes.size()); ++q) {
    const TScenarioQuake& quake = scenario.Quakes[q];
    const TScenarioReport* current = nullptr;
    for (const TScenarioReport& report : quake.Reports)
      if (std::floor(quake.Origin + report.Time) <= t) current = &report;
    if (!current) continue;
    const double issued = std::floor(quake.Origin + current->Time);
    const bool last = current == &quake.Reports.back();
    // The hold applies only after the final report: origin 10.7 and report time 5 give issued 15,
    // so with a hold of 60 the warning lapses at second 75.
    if (last && t >= issued + quake.ReportHold) continue;
    // Using >= lets a later quake win a tie in issue time.
    if (!best || issued >= bestIssued) {
      best = Resolve(scenario, clock, q, *current);
      bestIssued = issued;
    }
  }
  return best;
}
