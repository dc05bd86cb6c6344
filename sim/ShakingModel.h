#pragma once
// What every station measures at every second of a scenario: background noise before the S wave,
// then the attenuation relation's intensity at the station's fault distance decaying over a minute or
// two, carried over to the other measures by fixed relations. Pure and thread-safe after construction.

#include <QString>
#include <cstdint>
#include <vector>

#include "Records.h"
#include "Scenario.h"
#include "Types.h"

// Scale value of a station that sends nothing: the service draws it grey or white.
inline constexpr int NoValueGrey = -1;
inline constexpr int NoValueWhite = -2;

struct TSimStation {
  int X = 0, Y = 0;  // centre of its square in the image
  TPointF Position;  // longitude, latitude
  float Amplification = 1;
  int AreaIndex = -1;  // line of its seismic-intensity area in the built-in area list, -1 for none
};

// The enabled stations of the built-in station list.
std::vector<TSimStation> LoadSimStations();

class TShakingModel {
 public:
  TShakingModel(const TScenario& scenario, std::vector<TSimStation> stations);

  const std::vector<TSimStation>& Stations() const { return FStations; }
  // One value per station: a scale index 0..99, NoValueGrey or NoValueWhite.
  void StationValues(TTrevlinIndex kind, std::int64_t scenarioSecond, std::vector<int>& values) const;
  // The instrumental intensity the S wave of the scenario's quake (by index) brings to the station.
  float PeakIntensity(std::size_t quake, std::size_t station) const;

 private:
  struct TQuakeAtStation {
    float PArrival = -1;  // seconds after the origin; -1 when the front never gets there in the table's time
    float SArrival = -1;
    float Peak = 0;  // real-time intensity scale index the S wave brings
  };
  struct TQuake {
    double Origin = 0;
    double Magnitude = 0;
    std::vector<TQuakeAtStation> AtStation;
  };
  float QuakeLevel(const TQuake& quake, const TQuakeAtStation& at, double elapsed, double decayScale) const;

  std::vector<TSimStation> FStations;
  std::vector<TQuake> FQuakes;
  double FNoiseLevel = 1;
};

// The estimated maximum intensity class text ("4", "5弱", ...) at the epicentre on ordinary ground.
QString MaxIntensityText(TPointF epicenter, int depth, double magnitude);
// Real-time intensity scale index (intensity x 10 + 30, 0..99) of an intensity.
int IntensityToScale(float intensity);
