/*
 * Stations are ranked by Hubeny distance to the user's place, and the first few fill the
 * nearest-spot slots.
 */
#include "NearestSpots.h"

#include <algorithm>

#include "Grid.h"

bool SortByDistanceFromPlace(TSpotList& list, TPointF place) {
  // A zero coordinate means no place is set, and the list is then left untouched.
  if (list.empty() || place.X == 0 || place.Y == 0) return false;
  for (auto& station : list)
    if (station) station->Distance = GetHubenyDistance(station->GeoPoint, place);
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    // Missing records go last.
    if (!a || !b) return static_cast<bool>(a);
    return a->Distance < b->Distance;
  });
  return true;
}

bool ComputeNearestSpots(TSpotList& list, TPointF place, TNearestSpots& spots) {
  if (!SortByDistanceFromPlace(list, place)) return false;
  // Nulls sort last, so the loop stops at the first one, leaving that slot and the later ones as
  // they were.
  for (std::size_t i = 0; i < spots.size() && i < list.size() && list[i]; ++i) {
    TNearestSpot& spot = spots[i];
    spot.Index = list[i]->Index;
    spot.Name = list[i]->Name;
    spot.LonLat = list[i]->GeoPoint;
    spot.ScanPoint = list[i]->ScanPoint;
    spot.Scale = 0;
  }
  return true;
}
