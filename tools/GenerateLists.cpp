// The area list, the station list and the city labels from the source tables.

#include <QHash>

#include "ResourceGenerators.h"
#include "SourceCsv.h"
#include "SpotList.h"

namespace {

// The 19 names of the station list's second line; GenerateSpotList builds each row's fields in
// this same order, so a column added here needs its field there too.
const QString ColumnRow = QStringLiteral(
    "Enabled,Suspended,DataKind,SpotCode,SpotName,NameAlpha,AreaCode,AreaIndex,Prefecture,PrefCode,PrefIndex,"
    "Latitude,Longitude,Elevation,Depth,X,Y,OffsetX,OffsetY");

// The line of each area code in the area list (the first line when a code repeats).
QHash<QString, int> AreaLines(const TSourceCsv& areas) {
  QHash<QString, int> lines;
  for (qsizetype i = 0; i < areas.RowCount(); ++i)
    if (!lines.contains(areas.Value(i, QStringLiteral("code"))))
      lines.insert(areas.Value(i, QStringLiteral("code")), i);
  return lines;
}

struct TPixel {
  QString X, Y, OffsetX, OffsetY;
};

// Only rows with both centre coordinates get an entry, while the offsets may be empty; a later row
// with the same code replaces an earlier one because insert overwrites.
QHash<QString, TPixel> PixelsByCode(const TSourceCsv& pixels) {
  QHash<QString, TPixel> byCode;
  for (qsizetype i = 0; i < pixels.RowCount(); ++i) {
    const TPixel p{pixels.Value(i, QStringLiteral("center_x")), pixels.Value(i, QStringLiteral("center_y")),
                   pixels.Value(i, QStringLiteral("offset_x")), pixels.Value(i, QStringLiteral("offset_y"))};
    if (!p.X.isEmpty() && !p.Y.isEmpty()) byCode.insert(pixels.Value(i, QStringLiteral("code")), p);
  }
  return byCode;
}

// Any network other than exactly "KiK-net", an empty field included, is written as Knet.
QString DataKind(const QString& network) {
  return network == u"KiK-net" ? QStringLiteral("Kiknet") : QStringLiteral("Knet");
}

}  // namespace

QByteArray GenerateAreaList(const QByteArray& areasCsv) {
  const TSourceCsv areas(areasCsv);
  QStringList lines;
  // The blank after each number is how the list has always been written; the reader ignores it.
  for (qsizetype i = 0; i < areas.RowCount(); ++i)
    lines << areas.Value(i, QStringLiteral("code")) + u',' + areas.Value(i, QStringLiteral("name")) + u',' +
                 areas.Value(i, QStringLiteral("lat")) + QStringLiteral(" ,") + areas.Value(i, QStringLiteral("lon")) +
                 u' ';
  return CrLfUtf8(lines, true);
}

QByteArray GenerateSpotList(const QByteArray& stationsCsv, const QByteArray& pixelsCsv, const QByteArray& areasCsv) {
  const TSourceCsv stations(stationsCsv);
  // Both tables are parsed once into hashes keyed by code, so each station is looked up instead of
  // scanning them per row.
  const QHash<QString, int> areaLines = AreaLines(TSourceCsv(areasCsv));
  const QHash<QString, TPixel> pixels = PixelsByCode(TSourceCsv(pixelsCsv));
  QStringList lines;
  // The title is padded with SpotListColumnCount - 1 commas so that it splits into as many fields
  // as every other line.
  lines << QStringLiteral("SpotData K-NET and KiK-net stations") + QString(SpotListColumnCount - 1, u',');
  lines << ColumnRow;
  for (qsizetype i = 0; i < stations.RowCount(); ++i) {
    const QString code = stations.Value(i, QStringLiteral("code"));
    const QString areaCode = stations.Value(i, QStringLiteral("area_code"));
    const bool hasArea = areaLines.contains(areaCode);
    const bool hasPixel = pixels.contains(code);
    // Only the exact text "true" marks a station suspended and only "1" puts it on the images;
    // anything else, an empty field included, counts as false.
    const bool suspended = stations.Value(i, QStringLiteral("suspended")) == u"true";
    const bool onImages = stations.Value(i, QStringLiteral("on_images")) == u"1";
    // Example: a station with an area and a pixel, not suspended but with on_images 0, is listed
    // with Enabled 0 and its pixel still filled in.
    const bool enabled = hasArea && hasPixel && !suspended && onImages;
    // A station without a pixel gets a default TPixel, so X, Y and the offsets are written empty.
    const TPixel pixel = pixels.value(code);
    const QStringList fields = {enabled ? QStringLiteral("1") : QStringLiteral("0"),
                                suspended ? QStringLiteral("1") : QStringLiteral("0"),
                                DataKind(stations.Value(i, QStringLiteral("network"))),
                                code,
                                stations.Value(i, QStringLiteral("name")),
                                QString(),
                                hasArea ? areaCode : QString(),
                                hasArea ? QString::number(areaLines.value(areaCode)) : QString(),
                                stations.Value(i, QStringLiteral("pref")),
                                QString(),
                                QString(),
                                stations.Value(i, QStringLiteral("lat")),
                                stations.Value(i, QStringLiteral("lon")),
                                QString(),
                                QString(),
                                pixel.X,
                                pixel.Y,
                                pixel.OffsetX,
                                pixel.OffsetY};
    lines << fields.join(u',');
  }
  return CrLfUtf8(lines, true);
}

QByteArray GenerateCityLabel(const QByteArray& capitalsCsv) {
  const TSourceCsv capitals(capitalsCsv);
  QStringList lines;
  for (qsizetype i = 0; i < capitals.RowCount(); ++i)
    lines << capitals.Value(i, QStringLiteral("name")) + u'=' + capitals.Value(i, QStringLiteral("pref")) + u',' +
                 capitals.Value(i, QStringLiteral("lat")) + u',' + capitals.Value(i, QStringLiteral("lon"));
  // Unlike the two lists above, the city labels are written without a byte-order mark.
  return CrLfUtf8(lines, false);
}
