// Every built-in resource against its source data and its format rules.

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QStringDecoder>

#include "AreaList.h"
#include "ColorScale.h"
#include "Grid.h"
#include "LogCapture.h"
#include "MaskArray.h"
#include "ResourceGenerators.h"
#include "SourceCsv.h"
#include "SpotList.h"
#include "TextLines.h"
#include "TravelTime.h"

namespace {

// The resources folder holds the source/ data and the generated/ files that the built-in resources
// are compared against.
const QString ResourcesDir = QStringLiteral(TREVLIN_RESOURCES_DIR);

// A file that cannot be opened yields an empty array, so the failure shows up in the comparisons
// that follow.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ":/" reads from the resources compiled into the program; Source reads the raw data from the
// source folder.
QByteArray Builtin(const char* name) { return ReadFile(QStringLiteral(":/") + QLatin1String(name)); }
QByteArray Source(const char* name) {
  return ReadFile(ResourcesDir + QStringLiteral("/source/") + QLatin1String(name));
}

// UTF-8 text whose every line ends in CR LF.
void ExpectCrLfText(const QByteArray& bytes, bool byteOrderMark, const char* name) {
  // Checked both ways: true requires the UTF-8 byte order mark and false forbids it.
  EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), byteOrderMark) << name;
  EXPECT_TRUE(bytes.endsWith("\r\n")) << name;
  // Together with the next check, every LF is preceded by CR and every CR is followed by LF, so no
  // bare line break of either kind passes.
  EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << name;
  EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n")) << name;
  // The decoder keeps state, so hasError after one conversion reports any invalid UTF-8 in the
  // whole array.
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes);
  EXPECT_FALSE(utf8.hasError() || text.isEmpty()) << name;
}

QStringList Lines(const QByteArray& bytes) { return SplitLines(DecodeUtf8Text(bytes)); }

}  // namespace

// Maps each resource name to the file it must equal byte for byte. TravelTimeTable is the source
// file itself; the rest come from generated/.
TEST(BuiltinResources, EveryResourceIsTheCommittedFile) {
  const struct {
    const char *name, *file;
  } resources[] = {{"TravelTimeTable", "source/travel_times.csv"},
                   {"AreaList", "generated/AreaList.csv"},
                   {"SpotList", "generated/SpotList.csv"},
                   {"CityLabel", "generated/CityLabel.txt"},
                   {"ColorBlock", "generated/ColorBlock.txt"},
                   {"MaskArray", "generated/MaskArray.bin"},
                   {"MapAreas", "generated/MapAreas.bin"},
                   {"MapPrefectures", "generated/MapPrefectures.bin"},
                   {"MapLand", "generated/MapLand.bin"},
                   {"JmaScale", "generated/JmaScale.png"},
                   {"JmaScaleGrad", "generated/JmaScaleGrad.png"},
                   {"TrevlinScale", "generated/TrevlinScale.png"},
                   {"AlertForecast.wav", "generated/AlertForecast.wav"},
                   {"AlertShaking.wav", "generated/AlertShaking.wav"},
                   {"AlertWarning.wav", "generated/AlertWarning.wav"}};
  for (const auto& r : resources) {
    const QByteArray bytes = Builtin(r.name);
    EXPECT_FALSE(bytes.isEmpty()) << r.name;
    EXPECT_EQ(bytes, ReadFile(ResourcesDir + u'/' + QLatin1String(r.file))) << r.name;
  }
}

// Reruns the generator on the source folder; an empty result is a failure, and the generator's
// error text is printed with it.
TEST(BuiltinResources, GeneratedFilesMatchAFreshGeneration) {
  QString error;
  const auto generated = GenerateResources(ResourcesDir + QStringLiteral("/source"), error);
  ASSERT_FALSE(generated.empty()) << error.toStdString();
  for (const TGeneratedResource& resource : generated) {
    const QByteArray committed = ReadFile(ResourcesDir + QStringLiteral("/generated/") + resource.FileName);
    if (resource.FileName.endsWith(QStringLiteral(".png")))
      // The pictures must agree pixel for pixel; their compressed bytes may differ between zlib versions.
      EXPECT_EQ(QImage::fromData(resource.Bytes).convertToFormat(QImage::Format_ARGB32),
                QImage::fromData(committed).convertToFormat(QImage::Format_ARGB32))
          << resource.FileName.toStdString();
    else
      EXPECT_EQ(resource.Bytes, committed) << resource.FileName.toStdString();
  }
}

// Each sound is a plain PCM file any player reads, ends before the alerts' 3 s gap between sounds, and
// the stronger alerts are the louder.
TEST(BuiltinResources, AlertSoundsArePcmWavesShorterThanTheSoundGap) {
  // Reads size bytes little-endian from offset at, going from the highest byte down and shifting
  // left each time; bytes 01 00 with size 2 give 1.
  const auto word = [](const QByteArray& b, int at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<quint8>(b[at + i]);
    return value;
  };
  // The names go from the weakest alert to the strongest, and each sound's peak must be strictly
  // above the previous one.
  int previousPeak = 0;
  for (const char* name : {"AlertForecast.wav", "AlertShaking.wav", "AlertWarning.wav"}) {
    const QByteArray b = Builtin(name);
    ASSERT_GT(b.size(), 44) << name;
    EXPECT_EQ(b.left(4), "RIFF") << name;
    // The RIFF size excludes the 8 bytes taken by "RIFF" and the size field itself.
    EXPECT_EQ(word(b, 4, 4), static_cast<quint32>(b.size() - 8)) << name;
    EXPECT_EQ(b.mid(8, 8), "WAVEfmt ") << name;
    EXPECT_EQ(word(b, 20, 2), 1u) << name;  // PCM
    EXPECT_EQ(word(b, 22, 2), 1u) << name;  // mono
    const quint32 rate = word(b, 24, 4);
    // The byte rate is twice the sample rate because each sample is mono 16-bit.
    EXPECT_EQ(word(b, 28, 4), rate * 2) << name;
    EXPECT_EQ(word(b, 34, 2), 16u) << name;
    EXPECT_EQ(b.mid(36, 4), "data") << name;
    const quint32 dataSize = word(b, 40, 4);
    // The file must be exactly the 44-byte header plus the data, with no further chunks.
    ASSERT_EQ(dataSize, static_cast<quint32>(b.size() - 44)) << name;
    // Duration is bytes divided by 2 per sample and then by the rate; 88200 bytes at 22050 Hz
    // would last 2 s.
    EXPECT_LT(dataSize / 2.0 / rate, 3.0) << name;
    int peak = 0;
    // The qint16 cast makes each sample signed before abs, so negative peaks count too.
    for (int at = 44; at + 1 < b.size(); at += 2)
      peak = std::max(peak, std::abs(static_cast<int>(static_cast<qint16>(word(b, at, 2)))));
    EXPECT_GT(peak, previousPeak) << name;
    previousPeak = peak;
    // Silence at both ends: no click when the sound starts or stops.
    EXPECT_EQ(word(b, 44, 2), 0u) << name;
    EXPECT_EQ(word(b, b.size() - 2, 2), 0u) << name;
  }
}

TEST(BuiltinResources, StationListHasEveryEnabledStationOfTheSource) {
  // The station list starts with a byte order mark, its second line holds the column names, and
  // every line has exactly SpotListColumnCount fields.
  const QByteArray bytes = Builtin("SpotList");
  ExpectCrLfText(bytes, true, "SpotList");
  const QStringList lines = Lines(bytes);
  ASSERT_GT(lines.size(), 2);
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Enabled,Suspended,DataKind,SpotCode,SpotName")));
  for (const QString& line : lines) EXPECT_EQ(line.count(u','), SpotListColumnCount - 1) << line.toStdString();

  // Enabled: a pixel, not suspended, an area, and drawn on the service's images.
  const TSourceCsv stations(Source("stations.csv"));
  const TSourceCsv areas(Source("areas.csv"));
  QSet<QString> areaCodes;
  for (qsizetype i = 0; i < areas.RowCount(); ++i) areaCodes.insert(areas.Value(i, QStringLiteral("code")));
  QHash<QString, TPoint> expected;  // pixel of every station that must be enabled, by code
  // A source station must be enabled when it has an x pixel, is not suspended, belongs to a known
  // area, and is marked on_images "1".
  for (qsizetype i = 0; i < stations.RowCount(); ++i)
    if (!stations.Value(i, QStringLiteral("x")).isEmpty() &&
        stations.Value(i, QStringLiteral("suspended")) == u"false" &&
        areaCodes.contains(stations.Value(i, QStringLiteral("area_code"))) &&
        stations.Value(i, QStringLiteral("on_images")) == u"1")
      expected.insert(stations.Value(i, QStringLiteral("code")),
                      {stations.Value(i, QStringLiteral("x")).toInt(), stations.Value(i, QStringLiteral("y")).toInt()});
  // These counts pin the committed source data: 1109 enabled stations, and one list line per
  // source row after the two header lines.
  EXPECT_EQ(expected.size(), 1109);
  EXPECT_EQ(lines.size() - 2, stations.RowCount());

  const TAreaList areaList = GetAreaList();
  int enabled = 0;
  // Only enabled lines (field 0 equal to "1") are checked; field 3 is the station code, 6 the area
  // code, and 7 the index into the area list.
  for (const QString& line : lines.mid(2)) {
    const QStringList f = line.split(u',');
    if (f[0] != u"1") continue;
    ++enabled;
    ASSERT_TRUE(expected.contains(f[3])) << line.toStdString();
    const int areaIndex = f[7].toInt();
    ASSERT_GE(areaIndex, 0);
    ASSERT_LT(areaIndex, static_cast<int>(areaList.size()));
    EXPECT_EQ(areaList[areaIndex]->Code, f[6].toInt()) << line.toStdString();
    // The pixel is the sum of two column pairs; for example 100 and 2 in columns 15 and 17 give X
    // = 102.
    const TPoint pixel{f[15].toInt() + f[17].toInt(), f[16].toInt() + f[18].toInt()};
    EXPECT_EQ(pixel, expected.value(f[3])) << line.toStdString();
    EXPECT_TRUE(pixel.X >= 0 && pixel.X < ImageWidth && pixel.Y >= 0 && pixel.Y < ImageHeight) << line.toStdString();
  }
  EXPECT_EQ(enabled, expected.size());

  // Requires that nothing earlier in this program has filled MasterSpotList. Loading must then log
  // nothing, keep exactly the enabled stations, and place every DispPoint inside the grid.
  ASSERT_TRUE(MasterSpotList.empty());
  LogCapture log;
  const TSpotList list = GetSpotList();
  EXPECT_TRUE(log.Take().empty());
  EXPECT_EQ(static_cast<int>(list.size()), enabled);
  for (const auto& station : list) {
    EXPECT_TRUE(station->DispPoint.X >= 0 && station->DispPoint.X < GridWidth && station->DispPoint.Y >= 0 &&
                station->DispPoint.Y < GridHeight)
        << station->Name.toStdString();
  }
  // The simulator sees every station with a pixel, enabled or not.
  EXPECT_EQ(ReadSpotListRows().size(), 1630u);
}

// Areas must come in source order, with index, code, name and coordinates taken from areas.csv;
// lat goes to APoint.Y and lon to APoint.X.
TEST(BuiltinResources, AreaListHasEverySourceAreaInOrder) {
  const QByteArray bytes = Builtin("AreaList");
  ExpectCrLfText(bytes, true, "AreaList");
  const TSourceCsv areas(Source("areas.csv"));
  const TAreaList list = GetAreaList();
  ASSERT_EQ(static_cast<qsizetype>(list.size()), areas.RowCount());
  EXPECT_EQ(list.size(), 188u);
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    EXPECT_EQ(list[i]->Index, i);
    EXPECT_EQ(list[i]->Code, areas.Value(i, QStringLiteral("code")).toInt());
    EXPECT_EQ(list[i]->Name, areas.Value(i, QStringLiteral("name")));
    EXPECT_FLOAT_EQ(list[i]->APoint.Y, areas.Value(i, QStringLiteral("lat")).toFloat());
    EXPECT_FLOAT_EQ(list[i]->APoint.X, areas.Value(i, QStringLiteral("lon")).toFloat());
  }
  EXPECT_EQ(list[0]->Name, QStringLiteral("石狩地方北部"));
  // The raw first line keeps a trailing space after each coordinate.
  EXPECT_EQ(Lines(bytes)[0], QStringLiteral("100,石狩地方北部,43.4152 ,141.4953 "));
}

// The labels file has no byte order mark and 47 lines of name=a,lat,lon, with lat above 24 and lon
// above 122.
TEST(BuiltinResources, CityLabelsNameEveryCapital) {
  const QByteArray bytes = Builtin("CityLabel");
  ExpectCrLfText(bytes, false, "CityLabel");
  const QStringList lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 47);
  for (const QString& line : lines) {
    const QStringList nameValue = line.split(u'=');
    ASSERT_EQ(nameValue.size(), 2) << line.toStdString();
    const QStringList parts = nameValue[1].split(u',');
    ASSERT_EQ(parts.size(), 3) << line.toStdString();
    bool latOk = false, lonOk = false;
    EXPECT_TRUE(parts[1].toDouble(&latOk) > 24 && latOk) << line.toStdString();
    EXPECT_TRUE(parts[2].toDouble(&lonOk) > 122 && lonOk) << line.toStdString();
  }
  // Exactly one line contains each of these city names followed by "=".
  for (const char* city : {"札幌", "仙台", "東京", "大阪", "福岡", "那覇"})
    EXPECT_EQ(lines.filter(QString::fromUtf8(city) + u'=').size(), 1) << city;
}

// Each key is three comma-separated numbers from 0 to 7 and appears only once. After loading, the
// number of non-empty ColorCells must equal the number of distinct keys.
TEST(BuiltinResources, ColorBlockLoadsWithoutErrorAndStaysInsideTheCells) {
  const QByteArray bytes = Builtin("ColorBlock");
  ExpectCrLfText(bytes, true, "ColorBlock");
  QSet<QString> cells;
  for (const QString& line : Lines(bytes)) {
    const QStringList parts = line.split(u'=');
    ASSERT_EQ(parts.size(), 2) << line.toStdString();
    EXPECT_FALSE(cells.contains(parts[0])) << line.toStdString();
    cells.insert(parts[0]);
    for (const QString& c : parts[0].split(u',')) EXPECT_TRUE(c.toInt() >= 0 && c.toInt() <= 7) << line.toStdString();
  }
  LogCapture log;
  CreateColorBlock();
  EXPECT_TRUE(log.Take().empty());
  int filled = 0;
  for (const auto& cell : ColorCells) filled += !cell.empty();
  EXPECT_EQ(filled, cells.size());
}

// The table holds depth count × row count lines, and its first and last lines are pinned.
TEST(BuiltinResources, TravelTimeTableIsTheSourceTable) {
  const QByteArray bytes = Builtin("TravelTimeTable");
  EXPECT_EQ(bytes, Source("travel_times.csv"));
  const QStringList lines = Lines(bytes);
  ASSERT_EQ(lines.size(), TravelTimeDepthCount * TravelTimeRowCount);
  EXPECT_EQ(lines.first(), QStringLiteral("0.000,0.000,0,0"));
  EXPECT_EQ(lines.last(), QStringLiteral("241.784,434.190,150,2000"));
}

// Each legend is 406 × 37, and scale index s fills columns 4s+3 to 4s+6 (s = 0 gives x 3 to 6, s =
// 99 gives 399 to 402) at rows 0, 18 and 36. The three columns on each side are transparent.
TEST(BuiltinResources, LegendsHaveOneColumnPerScaleIndex) {
  const struct {
    const char* name;
    TLegendKind kind;
  } legends[] = {{"JmaScale", lkJmaScale}, {"JmaScaleGrad", lkJmaScaleGrad}, {"TrevlinScale", lkTrevlinScale}};
  for (const auto& legend : legends) {
    const QImage image = QImage::fromData(Builtin(legend.name)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(406, 37)) << legend.name;
    for (int s = 0; s < 100; ++s) {
      const TAlphaColor expected = legend.kind == lkTrevlinScale ? ScaleColors[s]
                                   : legend.kind == lkJmaScale   ? ScaleToColor(s, false)
                                                                 : ScaleToColor(s, true);
      for (int x = 4 * s + 3; x < 4 * s + 7; ++x)
        for (int y : {0, 18, 36}) ASSERT_EQ(image.pixel(x, y), expected) << legend.name << " index " << s;
    }
    for (int x : {0, 1, 2, 403, 404, 405}) EXPECT_EQ(qAlpha(image.pixel(x, 18)), 0) << legend.name;
  }
  // Class blocks: white through index 34, then the colour of each class from its first index.
  const QImage jma = QImage::fromData(Builtin("JmaScale"));
  // Index 34 sits at x 139 and index 35 at x 143; index 75 starts at x 303.
  EXPECT_EQ(jma.pixel(4 * 34 + 3, 10), 0xFFFFFFFFu);
  EXPECT_EQ(jma.pixel(4 * 35 + 3, 10), 0xFFF2F2FFu);
  EXPECT_EQ(jma.pixel(4 * 75 + 3, 10), 0xFFFFE600u);
}
