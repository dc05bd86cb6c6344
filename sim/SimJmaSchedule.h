#pragma once
// Which JMA documents a scenario publishes and when: per earthquake the intensity report, the
// hypocentre report and the hypocentre-and-intensity reports with their correction and cancellation,
// and one tsunami forecast per tsunami stage. Each has its file name on JMA's pattern.

#include <QString>
#include <cstdint>
#include <vector>

#include "Scenario.h"
#include "SimClock.h"

enum class TSimJmaType { VXSE51, VXSE52, VXSE53, VTSE41 };
enum class TSimJmaInfo { Issue, Correction, Cancel };

struct TSimJmaPublication {
  std::int64_t Second = 0;  // scenario second of publication
  int Quake = 0;            // index among the scenario's earthquakes
  TSimJmaType Type = TSimJmaType::VXSE51;
  TSimJmaInfo Info = TSimJmaInfo::Issue;
  int Serial = 0;         // VXSE53 only
  int TsunamiStage = -1;  // VTSE41 only
  QString FileName;       // "<UTC yyyymmddhhnnss>_<n>_<type>_010000.xml", n counting same second and type
};

// "VXSE53" of VXSE53.
QString SimJmaTypeCode(TSimJmaType type);

// Every document of the scenario in publication order. maxIntensity holds the strongest intensity of
// each earthquake (0 without shaking): VXSE51 and VXSE52 need 3 or more (rounded as JMA's classes),
// VXSE53 and its follow-ups 1 or more.
std::vector<TSimJmaPublication> SimJmaSchedule(const TScenario& scenario, const TSimClock& clock,
                                               const std::vector<float>& maxIntensity);
