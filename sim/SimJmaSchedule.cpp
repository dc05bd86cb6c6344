/*
 * Turns a scenario into an ordered list of JMA publications, each with a scenario second and a
 * file name. AddQuakeDocuments adds each quake's reports from its schedule, gated by the quake's
 * strongest intensity. SimJmaSchedule adds the tsunami forecasts and sorts everything by second.
 * It then names each file from the UTC time, a per-second counter and the type code.
 */
#include "SimJmaSchedule.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "DateTime.h"
#include "SimJmaText.h"

namespace {

// Class 3 begins at 2.5 and class 1 at 0.5 of the instrumental intensity.
constexpr float IntensityThree = 2.5f, IntensityOne = 0.5f;

std::int64_t SecondAfter(const TScenarioQuake& quake, double seconds) {
  return static_cast<std::int64_t>(std::floor(quake.Origin + seconds));
}

void AddQuakeDocuments(const TScenarioQuake& quake, int index, float maxIntensity,
                       std::vector<TSimJmaPublication>& list) {
  const std::vector<double>& times = quake.Jma.Schedule;
  // Needs the quake enabled, at least three schedule times, and shaking of class 1 or more;
  // otherwise the quake adds nothing.
  if (!quake.Jma.Enabled || times.size() < 3 || maxIntensity < IntensityOne) return;
  const auto add = [&](double at, TSimJmaType type, TSimJmaInfo info, int serial) {
    list.push_back({SecondAfter(quake, at), index, type, info, serial, -1, {}});
  };
  // Below 2.5, times[0] and times[1] go unused, and only VXSE53 reports are made.
  if (maxIntensity >= IntensityThree) {
    add(times[0], TSimJmaType::VXSE51, TSimJmaInfo::Issue, 0);
    add(times[1], TSimJmaType::VXSE52, TSimJmaInfo::Issue, 0);
  }
  // Times from the third on become VXSE53 serials 1, 2 and so on. For example, times {0, 60, 180,
  // 300} give serial 1 at 180 and serial 2 at 300.
  for (std::size_t i = 2; i < times.size(); ++i)
    add(times[i], TSimJmaType::VXSE53, TSimJmaInfo::Issue, static_cast<int>(i) - 1);
  // A correction or cancellation concerns the latest serial out before it (the first when none is).
  const auto serialAt = [&](double at) {
    // With those times, a correction at 200 refers to serial 1 and one at 400 to serial 2. One
    // before 180 still gets serial 1.
    int serial = 1;
    for (std::size_t i = 2; i < times.size(); ++i)
      if (times[i] <= at) serial = std::max(serial, static_cast<int>(i) - 1);
    return serial;
  };
  if (quake.Jma.Correction)
    add(*quake.Jma.Correction, TSimJmaType::VXSE53, TSimJmaInfo::Correction, serialAt(*quake.Jma.Correction));
  if (quake.Jma.Cancel) add(*quake.Jma.Cancel, TSimJmaType::VXSE53, TSimJmaInfo::Cancel, serialAt(*quake.Jma.Cancel));
}

}  // namespace

QString SimJmaTypeCode(TSimJmaType type) {
  switch (type) {
    case TSimJmaType::VXSE51:
      return QStringLiteral("VXSE51");
    case TSimJmaType::VXSE52:
      return QStringLiteral("VXSE52");
    case TSimJmaType::VXSE53:
      return QStringLiteral("VXSE53");
    case TSimJmaType::VTSE41:
      return QStringLiteral("VTSE41");
  }
  return {};
}

std::vector<TSimJmaPublication> SimJmaSchedule(const TScenario& scenario, const TSimClock& clock,
                                               const std::vector<float>& maxIntensity) {
  std::vector<TSimJmaPublication> list;
  for (int q = 0; q < static_cast<int>(scenario.Quakes.size()); ++q) {
    const TScenarioQuake& quake = scenario.Quakes[q];
    // An earthquake missing from maxIntensity counts as 0, so it gets no earthquake documents.
    AddQuakeDocuments(quake, q, q < static_cast<int>(maxIntensity.size()) ? maxIntensity[q] : 0, list);
    // Tsunami forecasts need only Enabled and are added even when the quake is too weak for
    // earthquake documents.
    if (!quake.Jma.Enabled) continue;
    for (int s = 0; s < static_cast<int>(quake.Tsunami.size()); ++s)
      list.push_back({SecondAfter(quake, quake.Tsunami[s].Time), q, TSimJmaType::VTSE41, TSimJmaInfo::Issue, 0, s, {}});
  }
  // Scenario order settles documents of the same second, so that the list is the same on every run.
  std::stable_sort(list.begin(), list.end(),
                   [](const TSimJmaPublication& a, const TSimJmaPublication& b) { return a.Second < b.Second; });
  std::map<QString, int> sameSecond;
  for (TSimJmaPublication& p : list) {
    const QString stamp =
        FormatDateTime(QStringLiteral("yyyymmddhhnnss"), IncMilliSecond(clock.SecondAt(p.Second), -SimJapanOffsetMs));
    const QString code = SimJmaTypeCode(p.Type);
    // Counts from 0 per UTC second and type. Two VXSE53 in one second get "_0_" and "_1_", so
    // their file names differ.
    const int n = sameSecond[stamp + code]++;
    p.FileName = QStringLiteral("%1_%2_%3_010000.xml").arg(stamp).arg(n).arg(code);
  }
  return list;
}
