/*
 * Gathers once, from the scenario, the clock and the shaking model, everything the earthquake
 * documents of one scenario quake need.
 */
#include "SimJmaQuake.h"

#include <algorithm>
#include <cmath>

#include "DateTime.h"

TSimJmaQuake SimJmaQuakeOf(const TScenario& scenario, const TSimClock& clock, const TShakingModel& shaking, int quake) {
  const TScenarioQuake& q = scenario.Quakes.at(quake);
  TSimJmaQuake result;
  // The origin is floored to a whole scenario second, so EventId and Origin agree to the second.
  // For example, an origin of 12.7 s uses second 12.
  result.Origin = clock.SecondAt(static_cast<std::int64_t>(std::floor(q.Origin)));
  result.EventId = FormatDateTime(QStringLiteral("yyyymmddhhnnss"), result.Origin);
  result.Latitude = q.Latitude;
  result.Longitude = q.Longitude;
  result.Magnitude = q.Magnitude;
  result.Depth = q.Depth;
  result.RegionName = q.RegionName;
  result.RegionCode = q.RegionCode;
  result.Training = std::any_of(q.Reports.begin(), q.Reports.end(), [](const auto& r) { return r.Training; });
  result.Tsunami = !q.Tsunami.empty();
  result.Areas = SimJmaAreaIntensities(shaking, static_cast<std::size_t>(quake));
  return result;
}
