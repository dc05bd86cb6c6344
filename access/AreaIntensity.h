#pragma once
// The forecast areas that shake, from the stations of a real-time intensity image: each area keeps the
// strongest of its stations that reach the listing minimum, and the place's value comes from the
// stations nearest to it.

#include "Records.h"

inline constexpr TAlphaColor NoPlaceColor = 0xFFE0E0E0;
// Positions of the sorted area list the window can show.
inline constexpr int ListedAreaPositions = 4;

// Resets the areas and raises each by the stations of at least MinShindoScale, in list order.
// Throws std::out_of_range for a station whose AreaIndex is not a position of the area list.
void AggregateAreas(const TSpotList& spots, TAreaList& areas, int minShindoScale);

// How many of the first four areas of the sorted list reach the minimum.
// Throws std::out_of_range for a list of fewer than four areas.
int CountListedAreas(const TAreaList& sortedAreas, int minShindoScale);

struct TPlaceValue {
  int Scale = -1;
  TAlphaColor Color = NoPlaceColor;
};

// The first of the nearest stations with a scale above 0, from a list in Index order.
// Throws std::out_of_range for an entry whose Index is not a position of the list.
TPlaceValue ValueAtPlace(const TSpotList& spotsByIndex, const TNearestSpots& nearest);
