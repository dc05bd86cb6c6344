/*
 * Works out, for one scenario earthquake, the instrumental intensity of each seismic-intensity
 * area and the prefecture it lies in. Station peaks from the shaking model are folded to the
 * strongest per area. They are then matched against the built-in area list and kept only when they
 * reach a class and a prefecture is found.
 */
#include "SimJmaIntensity.h"

#include <algorithm>
#include <map>

#include "AreaList.h"
#include "MapShapes.h"
#include "SimJmaText.h"

std::pair<QString, QString> SimPrefectureOfArea(const QString& areaCode, const QString& areaName) {
  // Hokkaido's areas are named after their subprefectures (codes 1xx) and Tokyo's islands after the
  // islands (354-359), without the prefecture; every other area's name begins with it.
  const int code = areaCode.toInt();
  // For example, code "101" gives 北海道 and "355" gives 東京都. Any other code leaves prefecture empty,
  // and the match falls back to the name prefix.
  const QString prefecture = code >= 100 && code < 200    ? QStringLiteral("北海道")
                             : code >= 354 && code <= 359 ? QStringLiteral("東京都")
                                                          : QString();
  // Returns the first map prefecture that fits, and an empty pair when none does.
  for (const TMapShape& shape : MapPrefectures())
    if (prefecture.isEmpty() ? areaName.startsWith(shape.Name) : shape.Name == prefecture)
      return {shape.Code, shape.Name};
  return {};
}

std::vector<TSimJmaArea> SimJmaAreaIntensities(const TShakingModel& shaking, std::size_t quake) {
  std::map<int, float> strongest;  // by area index
  const auto& stations = shaking.Stations();
  for (std::size_t i = 0; i < stations.size(); ++i) {
    if (stations[i].AreaIndex < 0) continue;
    const float intensity = shaking.PeakIntensity(quake, i);
    // try_emplace stores the first station's value, and later stations of the same area only raise
    // it.
    auto [it, added] = strongest.try_emplace(stations[i].AreaIndex, intensity);
    if (!added) it->second = std::max(it->second, intensity);
  }
  // The area list is loaded once, on the first call, and kept for later calls.
  static const TAreaList areas = GetAreaList();
  std::vector<TSimJmaArea> result;
  for (const auto& area : areas) {
    const auto found = strongest.find(area->Index);
    if (found == strongest.end()) continue;
    TSimJmaArea entry;
    entry.Intensity = found->second;
    entry.Int = SimIntensityCode(entry.Intensity);
    // An empty class code drops areas too weak to report.
    if (entry.Int.isEmpty()) continue;
    entry.AreaCode = QString::number(area->Code);
    entry.AreaName = area->Name;
    std::tie(entry.PrefCode, entry.PrefName) = SimPrefectureOfArea(entry.AreaCode, entry.AreaName);
    // Areas with no prefecture are left out, since every document groups areas under one.
    if (entry.PrefCode.isEmpty()) continue;
    result.push_back(std::move(entry));
  }
  // The sort is stable, so areas of equal scale keep the area list's order.
  std::stable_sort(result.begin(), result.end(), [](const TSimJmaArea& a, const TSimJmaArea& b) {
    return IntensityToScale(a.Intensity) > IntensityToScale(b.Intensity);
  });
  return result;
}
