#include "ShakingModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ColorScale.h"
#include "EstShindo.h"
#include "Grid.h"
#include "SimHash.h"
#include "SpotList.h"
#include "TravelTime.h"

namespace {

// Fronts are tabulated every quarter second for the four minutes the travel-time table covers.
constexpr float ArrivalStep = 0.25f;
constexpr float ArrivalLimit = 240;
// Seconds from the S arrival to the peak, and how fast the peak fades (scale steps per second).
constexpr double RiseSeconds = 3;
constexpr double FadePerSecond = 0.45;
constexpr double PWaveDrop = 14;  // the P wave shakes this many steps below the S wave
constexpr int BoreholeDrop = 8;
constexpr double GreyRate = 0.0015, WhiteRate = 0.0008;

// How each measure relates to the real-time intensity: an offset in scale steps, its change per
// magnitude unit above 6 (long periods grow with the size of the quake), how slowly it fades, and its quiet level.
struct TMeasure {
  double Offset;
  double PerMagnitude;
  double FadeScale;
  double Quiet;
};
constexpr std::array<TMeasure, 8> Measures{{
    {3, 0, 1.3, 5},     // peak acceleration reacts strongly and fades fast
    {0, 0, 1.0, 2},     // real-time intensity
    {-3, 0.5, 0.9, 2},  // peak velocity
    {-10, 2, 0.6, 0},   // peak displacement lingers
    {-14, 3, 0.6, 0},   // 0.125 Hz response
    {-9, 2, 0.7, 1},    // 0.25 Hz
    {-5, 1, 0.8, 1},    // 0.5 Hz
    {-1, 0.5, 0.9, 2},  // 1.0 Hz
}};

std::vector<std::pair<float, float>> FrontTable(int depth) {
  std::vector<std::pair<float, float>> fronts;
  for (float t = 0; t <= ArrivalLimit; t += ArrivalStep) {
    float p = 0, s = 0;
    SecondToDistance(t, depth, p, s);
    fronts.emplace_back(p, s);
  }
  return fronts;
}

float Arrival(const std::vector<std::pair<float, float>>& fronts, float distance, bool sWave) {
  for (std::size_t i = 0; i < fronts.size(); ++i)
    if ((sWave ? fronts[i].second : fronts[i].first) >= distance) return static_cast<float>(i) * ArrivalStep;
  return -1;
}

}  // namespace

int IntensityToScale(float intensity) {
  return std::clamp(static_cast<int>(std::lround(intensity * 10.0f)) + 30, 0, 99);
}

QString MaxIntensityText(TPointF epicenter, int depth, double magnitude) {
  const auto m = static_cast<float>(magnitude);
  const float distance = GetDistanceWithMagnitude(epicenter, depth, m, epicenter);
  return ClassText(IntensityToScale(EstShindoAtDistance(distance, depth, m, 1.4f)));
}

std::vector<TSimStation> LoadSimStations() {
  std::vector<TSimStation> stations;
  int index = 0;
  for (const TSpotListRow& row : ReadSpotListRows()) {
    if (!row.Enabled) continue;
    TSimStation station;
    station.X = row.X;
    station.Y = row.Y;
    station.Position = {static_cast<float>(row.Longitude), static_cast<float>(row.Latitude)};
    station.AreaIndex = row.AreaIndex;
    // Soft ground amplifies up to about twice, rock hardly at all.
    station.Amplification = static_cast<float>(0.8 + 1.2 * HashUnit(SimHash({index++, 0xA3})));
    stations.push_back(station);
  }
  return stations;
}

TShakingModel::TShakingModel(const TScenario& scenario, std::vector<TSimStation> stations)
    : FStations(std::move(stations)), FNoiseLevel(scenario.NoiseLevel) {
  LoadTravelTimeTable();
  for (const TScenarioQuake& q : scenario.Quakes) {
    TQuake quake;
    quake.Origin = q.Origin;
    quake.Magnitude = q.Magnitude;
    const TPointF epicenter{static_cast<float>(q.Longitude), static_cast<float>(q.Latitude)};
    const auto magnitude = static_cast<float>(q.Magnitude);
    const auto fronts = FrontTable(q.Depth);
    for (const TSimStation& station : FStations) {
      const float surface = GetHubenyDistance(epicenter, station.Position);
      const float fault = GetDistanceWithMagnitude(epicenter, q.Depth, magnitude, station.Position);
      TQuakeAtStation at;
      at.PArrival = Arrival(fronts, surface, false);
      at.SArrival = Arrival(fronts, surface, true);
      at.Peak = EstShindoAtDistance(fault, q.Depth, magnitude, station.Amplification) * 10.0f + 30.0f;
      quake.AtStation.push_back(at);
    }
    FQuakes.push_back(std::move(quake));
  }
}

float TShakingModel::QuakeLevel(const TQuake& quake, const TQuakeAtStation& at, double elapsed,
                                double fadeScale) const {
  if (at.PArrival < 0 || elapsed < at.PArrival) return 0;
  const double fade = FadePerSecond * fadeScale / (1.0 + std::max(0.0, quake.Magnitude - 6.0) * 0.5);
  if (at.SArrival < 0 || elapsed < at.SArrival) {
    const double rise = std::min(1.0, (elapsed - at.PArrival) / RiseSeconds);
    return static_cast<float>((at.Peak - PWaveDrop) * rise);
  }
  const double sinceS = elapsed - at.SArrival;
  if (sinceS < RiseSeconds) return static_cast<float>(at.Peak - PWaveDrop + PWaveDrop * sinceS / RiseSeconds);
  return static_cast<float>(at.Peak - fade * (sinceS - RiseSeconds));
}

float TShakingModel::PeakIntensity(std::size_t quake, std::size_t station) const {
  return (FQuakes.at(quake).AtStation.at(station).Peak - 30.0f) / 10.0f;
}

void TShakingModel::StationValues(TTrevlinIndex kind, std::int64_t second, std::vector<int>& values) const {
  const int measureIndex = kind % 8;
  const bool borehole = kind >= 8;
  const TMeasure& measure = Measures[measureIndex];
  values.assign(FStations.size(), 0);
  for (std::size_t i = 0; i < FStations.size(); ++i) {
    const auto station = static_cast<std::int64_t>(i);
    const double noDataDraw = HashUnit(SimHash({station, second, kind, 0x6E}));
    if (noDataDraw < GreyRate + WhiteRate) {
      values[i] = noDataDraw < GreyRate ? NoValueGrey : NoValueWhite;
      continue;
    }
    // Each station has its own quiet level; each second adds a little jitter.
    const double own = 6.0 * HashUnit(SimHash({station, 0x51}));
    const double jitter = 4.0 * HashUnit(SimHash({station, second, kind, 0x4A}));
    double level = FNoiseLevel * (measure.Quiet + own + jitter) - (borehole ? 3 : 0);
    for (const TQuake& quake : FQuakes) {
      const double elapsed = static_cast<double>(second) - quake.Origin;
      if (elapsed < 0) continue;
      const float shaking = QuakeLevel(quake, quake.AtStation[i], elapsed, measure.FadeScale);
      if (shaking <= 0) continue;
      const double related = shaking + measure.Offset + measure.PerMagnitude * (quake.Magnitude - 6.0) -
                             (borehole ? BoreholeDrop : 0) + jitter - 2.0;
      level = std::max(level, related);
    }
    values[i] = std::clamp(static_cast<int>(std::lround(level)), 0, 99);
  }
}
