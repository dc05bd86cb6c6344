#pragma once
// The four stations nearest to the user's place, nearest first: the stations whose values stand for
// the place when its own pixel has none.

#include "Records.h"

// Sets each station's Distance to the place and sorts the list by it, ascending. False, with the list
// unchanged, when the list is empty or the place's longitude or latitude is exactly 0 (no place set).
bool SortByDistanceFromPlace(TSpotList& list, TPointF place);

// Sorts the list as above and fills Spots from its first four stations (Index, Name, LonLat, ScanPoint,
// Scale 0). False, with Spots unchanged, when the list could not be sorted. With fewer than four
// stations the remaining entries are left as they were.
bool ComputeNearestSpots(TSpotList& list, TPointF place, TNearestSpots& spots);
