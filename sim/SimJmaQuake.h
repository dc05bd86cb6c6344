#pragma once
// What JMA's documents say of one scenario earthquake, gathered once: the event id, the hypocentre
// and magnitude as written, whether it is an exercise, and the intensity per area.

#include <QString>
#include <vector>

#include "Scenario.h"
#include "ShakingModel.h"
#include "SimClock.h"
#include "SimJmaIntensity.h"

struct TSimJmaQuake {
  QString EventId;  // origin time "yyyymmddhhnnss", Japan time
  TDateTime Origin = 0;
  double Latitude = 0, Longitude = 0, Magnitude = 0;
  int Depth = 0;
  QString RegionName, RegionCode;  // 震央地名 and its code
  bool Training = false;           // any of its warning reports is an exercise
  bool Tsunami = false;            // it has tsunami stages
  std::vector<TSimJmaArea> Areas;
};

TSimJmaQuake SimJmaQuakeOf(const TScenario& scenario, const TSimClock& clock, const TShakingModel& shaking, int quake);
