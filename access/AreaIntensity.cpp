/*
 * Turns the stations of a real-time intensity image into per-area maxima. It also counts how many
 * of the first shown areas reach the listing minimum, and picks the place's value from its nearest
 * stations. Every index taken from the data is range-checked, and a bad one throws
 * std::out_of_range naming it.
 */
#include "AreaIntensity.h"

#include <QString>
#include <stdexcept>

#include "AreaList.h"

namespace {

[[noreturn]] void ThrowOutOfRange(const QString& message) { throw std::out_of_range(message.toStdString()); }

}  // namespace

void AggregateAreas(const TSpotList& spots, TAreaList& areas, int minShindoScale) {
  ResetAreaList(areas);
  for (const auto& spot : spots) {
    if (spot->Scale < minShindoScale) continue;
    if (spot->AreaIndex < 0 || spot->AreaIndex >= static_cast<int>(areas.size()))
      ThrowOutOfRange(QStringLiteral("station %1 has area index %2 outside the %3 areas")
                          .arg(spot->Index)
                          .arg(spot->AreaIndex)
                          .arg(areas.size()));
    TAreaRec& area = *areas[spot->AreaIndex];
    // An area takes a station only when that station is strictly stronger. On equal scales the
    // earlier station in list order keeps the colour. NameList gets the stations that raised the
    // area, not every station. Example: station scales 3, 5, 4 in one area give the list 3 then 5.
    if (area.Scale >= spot->Scale) continue;
    area.Scale = spot->Scale;
    area.Color = spot->Color;
    if (!area.NameList) area.NameList = std::make_unique<std::vector<TNameListRec>>();
    area.NameList->push_back({spot->Name, spot->Scale});
  }
}

int CountListedAreas(const TAreaList& sortedAreas, int minShindoScale) {
  if (sortedAreas.size() < ListedAreaPositions)
    ThrowOutOfRange(QStringLiteral("the area list holds only %1 areas").arg(sortedAreas.size()));
  int count = 0;
  for (int i = 0; i < ListedAreaPositions; ++i)
    if (sortedAreas[i]->Scale >= minShindoScale) ++count;
  return count;
}

TPlaceValue ValueAtPlace(const TSpotList& spotsByIndex, const TNearestSpots& nearest) {
  for (const TNearestSpot& entry : nearest) {
    if (entry.Index < 0 || entry.Index >= static_cast<int>(spotsByIndex.size()))
      ThrowOutOfRange(
          QStringLiteral("nearest station index %1 outside the %2 stations").arg(entry.Index).arg(spotsByIndex.size()));
    const TTrevlinRec& spot = *spotsByIndex[entry.Index];
    // Stations at scale 0 or below are passed over. If none is above 0, the default Scale -1 with
    // NoPlaceColor is returned.
    if (spot.Scale > 0) return {spot.Scale, spot.Color};
  }
  return {};
}
