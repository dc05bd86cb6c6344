/*
 * Reads the built-in station table two ways. ParseSpotList turns enabled, unsuspended rows into
 * owned TTrevlinRec records with grid and image points, and stops at the first row with a
 * non-strict number or a pixel off the image. ParseSpotListRows keeps every row as plain values.
 * GetSpotList deep-copies MasterSpotList when it holds stations and otherwise parses the resource.
 */
#include "SpotList.h"

#include <QStringList>
#include <exception>

#include "Convert.h"
#include "Grid.h"
#include "Log.h"
#include "Resources.h"
#include "TextLines.h"

TSpotList MasterSpotList;

namespace {

// Zero-based column positions in a comma-split row; the columns not named here are never read.
enum TSpotColumn {
  scEnabled = 0,
  scSuspended = 1,
  scSpotCode = 3,
  scSpotName = 4,
  scAreaIndex = 7,
  scLatitude = 11,
  scLongitude = 12,
  scX = 15,
  scY = 16,
  scOffsetX = 17,
  scOffsetY = 18,
};

// The resource's station rows: its first two lines are the title and the column names.
QStringList StationLines(const QString& text) {
  QStringList lines = SplitLines(text);
  // A text holding only the title and column lines, or less, has no stations.
  if (lines.size() <= 2) return {};
  return lines.mid(2);
}

// A pixel column or row of the image: the position plus its offset, added in 64 bits.
int ImageCoordinate(const QString& position, const QString& offset, int size) {
  // Both parts must be strict integers. For example, position 300 with offset -5 gives 295, which
  // is kept only when 0 <= 295 < size; anything else throws and ends ParseSpotList's list.
  const std::int64_t value = std::int64_t{StrToIntStrict(position)} + StrToIntStrict(offset);
  if (value < 0 || value >= size)
    throw EConvertError(QStringLiteral("pixel %1 + %2 lies outside the image").arg(position, offset).toStdString());
  return static_cast<int>(value);
}

std::unique_ptr<TTrevlinRec> StationFromFields(const QStringList& fields, int index) {
  auto rec = std::make_unique<TTrevlinRec>();
  // Index is the record's place among the stations kept so far, not its line in the resource.
  rec->Index = index;
  rec->Name = fields[scSpotName];
  rec->AreaIndex = StrToIntStrict(fields[scAreaIndex]);
  rec->GeoPoint.X = static_cast<float>(StrToFloatStrict(fields[scLongitude]));
  rec->GeoPoint.Y = static_cast<float>(StrToFloatStrict(fields[scLatitude]));
  rec->ScanPoint.X = ImageCoordinate(fields[scX], fields[scOffsetX], ImageWidth);
  rec->ScanPoint.Y = ImageCoordinate(fields[scY], fields[scOffsetY], ImageHeight);
  rec->DispPoint = GeoToGrid(rec->GeoPoint);
  return rec;
}

}  // namespace

TSpotList ParseSpotList(const QString& text) {
  TSpotList list;
  try {
    for (const QString& rawLine : StationLines(text)) {
      const QString line = TrimControls(rawLine);
      if (line.isEmpty()) continue;
      const QStringList fields = line.split(u',');
      // Enabled 1 and not suspended.
      if (fields.size() != SpotListColumnCount || !line.startsWith(u"1,0")) continue;
      list.push_back(StationFromFields(fields, static_cast<int>(list.size())));
    }
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("GetSpotList"), e);
  }
  return list;
}

TSpotList GetSpotList() {
  if (!MasterSpotList.empty()) {
    TSpotList copy;
    copy.reserve(MasterSpotList.size());
    // Each record is copied, so a caller may change or free its own without touching the master
    // list.
    for (const auto& rec : MasterSpotList) copy.push_back(std::make_unique<TTrevlinRec>(*rec));
    return copy;
  }
  const QString text = GetStringFromResource(QStringLiteral("SpotList"));
  if (text.isEmpty()) {
    AddErrorLog(QStringLiteral("GetSpotList"), QStringLiteral("the resource SpotList is missing"));
    return {};
  }
  return ParseSpotList(text);
}

// Swapping with an empty list frees every record along with the vector's storage.
void ClearSpotList(TSpotList& list) { TSpotList().swap(list); }

std::vector<TSpotListRow> ParseSpotListRows(const QString& text) {
  std::vector<TSpotListRow> rows;
  for (const QString& rawLine : StationLines(text)) {
    const QStringList fields = TrimControls(rawLine).split(u',');
    if (fields.size() != SpotListColumnCount) continue;
    TSpotListRow row;
    row.Enabled = fields[scEnabled] == u"1";
    row.Suspended = !fields[scSuspended].startsWith(u'0');
    row.Code = fields[scSpotCode];
    row.Name = fields[scSpotName];
    // A bad area becomes -1 and bad offsets become 0. A row is dropped only when its latitude,
    // longitude, X or Y fails to parse, and no image bound is checked here.
    if (!TryStrToInt(fields[scAreaIndex], row.AreaIndex)) row.AreaIndex = -1;
    if (!TryStrToFloat(fields[scLatitude], row.Latitude) || !TryStrToFloat(fields[scLongitude], row.Longitude) ||
        !TryStrToInt(fields[scX], row.X) || !TryStrToInt(fields[scY], row.Y))
      continue;
    if (!TryStrToInt(fields[scOffsetX], row.OffsetX)) row.OffsetX = 0;
    if (!TryStrToInt(fields[scOffsetY], row.OffsetY)) row.OffsetY = 0;
    rows.push_back(row);
  }
  return rows;
}

std::vector<TSpotListRow> ReadSpotListRows() {
  return ParseSpotListRows(GetStringFromResource(QStringLiteral("SpotList")));
}
