#pragma once
// Generators of the built-in resources from the source data in resources/source and the colour
// tables of the program. Their output is committed under resources/generated; a test regenerates it
// and compares, so the committed files never drift from their sources.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

struct TGeneratedResource {
  QString FileName;  // below resources/generated
  QByteArray Bytes;
};

// Every generated resource, or an empty list with the reason in `error`.
std::vector<TGeneratedResource> GenerateResources(const QString& sourceFolder, QString& error);

// "code,name,lat ,lon " per area of areas.csv, UTF-8 with byte-order mark, CR LF.
QByteArray GenerateAreaList(const QByteArray& areasCsv);
// The 19-column station list: a row is enabled when the station has a pixel, is not suspended, has an
// area and is drawn on the service's images.
QByteArray GenerateSpotList(const QByteArray& stationsCsv, const QByteArray& pixelsCsv, const QByteArray& areasCsv);
// "city=prefecture,lat,lon" per capital, UTF-8 without byte-order mark, CR LF.
QByteArray GenerateCityLabel(const QByteArray& capitalsCsv);
// "r,g,b=i i i" per colour cell that has a candidate within the acceptance distance.
QByteArray GenerateColorBlock();
// 352 x 400 bytes, row by row: 1 map, 2 inside the island box, 3 its frame line.
QByteArray GenerateMaskArray();

// The map shapes (see MapShapes.h) of a GeoJSON feature collection whose features carry `code` and `name`.
QByteArray GenerateMapShapes(const QByteArray& geoJson);
// The land the prefectures do not cover: every neighbouring country of the land collection, and the
// polygons of Japan (property `japan`) none of whose points lies in a prefecture.
QByteArray GenerateMapLand(const QByteArray& landGeoJson, const QByteArray& prefecturesGeoJson);

enum TLegendKind { lkJmaScale, lkJmaScaleGrad, lkTrevlinScale };
// 406 x 37, the 4-pixel column of scale index s at x = 4 s + 3.
QImage GenerateLegend(TLegendKind kind);
QByteArray LegendToPng(const QImage& legend);

enum TChimeKind { ckForecast, ckShaking, ckWarning };
// A short alert sound of our own, 16-bit mono PCM WAV.
QByteArray GenerateAlertSound(TChimeKind kind);
