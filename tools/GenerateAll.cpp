// All generated resources from the source folder, with their file names.

#include <QFile>

#include "ResourceGenerators.h"

namespace {

// Reads the whole file into bytes. If it cannot be opened, bytes is left as it was and error names
// the full path that failed.
bool ReadSource(const QString& folder, const QString& name, QByteArray& bytes, QString& error) {
  QFile file(folder + u'/' + name);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read ") + file.fileName();
    return false;
  }
  bytes = file.readAll();
  return true;
}

}  // namespace

// Builds every resource in memory and writes no files. If any of the seven sources cannot be read,
// the result is an empty list.
std::vector<TGeneratedResource> GenerateResources(const QString& sourceFolder, QString& error) {
  QByteArray stations, pixels, areas, capitals, areaShapes, prefectureShapes, land;
  // The || chain stops at the first unreadable file. error then names only that file, and later
  // sources are not opened.
  if (!ReadSource(sourceFolder, QStringLiteral("stations.csv"), stations, error) ||
      !ReadSource(sourceFolder, QStringLiteral("stations_pixels.csv"), pixels, error) ||
      !ReadSource(sourceFolder, QStringLiteral("areas.csv"), areas, error) ||
      !ReadSource(sourceFolder, QStringLiteral("capitals.csv"), capitals, error) ||
      !ReadSource(sourceFolder, QStringLiteral("jma_areas.geojson"), areaShapes, error) ||
      !ReadSource(sourceFolder, QStringLiteral("prefectures.geojson"), prefectureShapes, error) ||
      !ReadSource(sourceFolder, QStringLiteral("japan_land.geojson"), land, error))
    return {};
  // Each entry pairs an output file name with its generated bytes. areas feeds both AreaList and
  // SpotList, and prefectureShapes feeds both MapPrefectures and MapLand. ColorBlock, MaskArray,
  // the legends and the sounds take none of the sources read above.
  return {{QStringLiteral("AreaList.csv"), GenerateAreaList(areas)},
          {QStringLiteral("SpotList.csv"), GenerateSpotList(stations, pixels, areas)},
          {QStringLiteral("CityLabel.txt"), GenerateCityLabel(capitals)},
          {QStringLiteral("ColorBlock.txt"), GenerateColorBlock()},
          {QStringLiteral("MaskArray.bin"), GenerateMaskArray()},
          {QStringLiteral("MapAreas.bin"), GenerateMapShapes(areaShapes)},
          {QStringLiteral("MapPrefectures.bin"), GenerateMapShapes(prefectureShapes)},
          {QStringLiteral("MapLand.bin"), GenerateMapLand(land, prefectureShapes)},
          {QStringLiteral("JmaScale.png"), LegendToPng(GenerateLegend(lkJmaScale))},
          {QStringLiteral("JmaScaleGrad.png"), LegendToPng(GenerateLegend(lkJmaScaleGrad))},
          {QStringLiteral("TrevlinScale.png"), LegendToPng(GenerateLegend(lkTrevlinScale))},
          {QStringLiteral("AlertForecast.wav"), GenerateAlertSound(ckForecast)},
          {QStringLiteral("AlertShaking.wav"), GenerateAlertSound(ckShaking)},
          {QStringLiteral("AlertWarning.wav"), GenerateAlertSound(ckWarning)}};
}
