#pragma once
// The stations: the built-in "SpotList" resource (19 columns, a title line and a column row first),
// the enabled rows as run-time station records, and independent copies for every consumer.

#include <QString>
#include <vector>

#include "Records.h"

// The list built at start-up; later GetSpotList calls copy it instead of reading the resource again.
extern TSpotList MasterSpotList;

// A copy of MasterSpotList when it holds stations, otherwise the enabled rows of the resource.
TSpotList GetSpotList();
// The enabled rows of a resource text. The numbers are strict and a station's pixel must lie inside
// the image: a bad row ends the list there (logged under "GetSpotList") and the stations before it are kept.
TSpotList ParseSpotList(const QString& text);
void ClearSpotList(TSpotList& list);

// One row of the resource, enabled or not (for the simulated service).
struct TSpotListRow {
  bool Enabled = false;
  bool Suspended = false;
  QString Code;
  QString Name;
  int AreaIndex = -1;  // -1 for a station without area
  double Latitude = 0;
  double Longitude = 0;
  int X = 0;
  int Y = 0;
  int OffsetX = 0;
  int OffsetY = 0;
};
// Every row of the resource with a position and a pixel; rows that do not parse are skipped.
std::vector<TSpotListRow> ReadSpotListRows();
std::vector<TSpotListRow> ParseSpotListRows(const QString& text);

inline constexpr int SpotListColumnCount = 19;
