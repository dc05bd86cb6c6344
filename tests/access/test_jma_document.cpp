/*
 * Checks the parser for JMA XML documents against sample files and small generated documents. A
 * table gives the fields expected from ParseJmaSample for chosen samples. Other tests parse every
 * sample for basic sanity and feed byte-level variants of one sample to ParseJmaDocument. Some
 * look into the intensity tree, the hypocentre texts and the tsunami items of particular samples.
 * The last ones build documents with JmaEarthquakeText and JmaReportText to reach forms and
 * out-of-range values that no sample holds.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DateTime.h"
#include "JmaDocumentParser.h"
#include "JmaSamples.h"

namespace {

// What a sample holds, read from the file by eye. Times are Japan time.
struct TSampleCase {
  // Sample file name, as resolved by ParseJmaSample.
  const char* File;
  TJmaType Type;
  const char* Status;
  const char* InfoType;
  const char* EventId;
  // Zero where the file's serial is empty.
  int Serial;
  TDateTime Sent;  // Control/DateTime (UTC in the file)
  TDateTime ReportTime;
  TDateTime OriginTime;  // 0: no Earthquake
  // Empty when there is no earthquake.
  const char* Region;
  // None when the file gives no such value or the magnitude is NaN; the two cancellations and the
  // unread type leave all four empty.
  std::optional<double> Latitude, Longitude, DepthKm, Magnitude;
  // The text the parser builds for the magnitude, which is kept even when Magnitude is None.
  const char* MagnitudeText;
  const char* MaxInt;
  // Counts of prefectures, of areas summed over all prefectures, of tsunami items, of tsunami
  // observations and of comments.
  int Prefs, Areas, Tsunami, TsunamiObservations, Comments;
  // Non-empty in the table only for the two cancellations.
  const char* BodyText;
};

// Short name so that the table's absent values stay compact.
constexpr std::nullopt_t None = std::nullopt;
// Seconds default to zero, since most report and origin times in the table are given to the
// minute.
TDateTime At(int y, int mo, int d, int h, int mi, int s = 0) { return EncodeDateTime(y, mo, d, h, mi, s); }

// Sent and ReportTime are compared on Japan time: the VXSE61 row's Sent of 12:30 is the file's
// 03:30 UTC plus nine hours, as HypocentreDetails shows through SentText.
const TSampleCase SampleCases[] = {
    // VXSE51: intensity only, empty serial
    {"32-35_01_01_100806_VXSE51.xml",
     TJmaType::VXSE51,
     "通常",
     "発表",
     "20090811050711",
     0,
     At(2009, 8, 11, 5, 9, 11),
     At(2009, 8, 11, 5, 9),
     0,
     "",
     None,
     None,
     None,
     None,
     "",
     "6-",
     16,
     37,
     0,
     0,
     0,
     ""},
    // VXSE52, an exercise
    {"32-35_01_02_240613_VXSE52.xml",
     TJmaType::VXSE52,
     "訓練",
     "発表",
     "20091001134500",
     0,
     At(2009, 10, 1, 13, 48, 3),
     At(2009, 10, 1, 13, 48),
     At(2009, 10, 1, 13, 45),
     "駿河湾",
     34.8,
     138.5,
     10,
     6.6,
     "M6.6",
     "",
     0,
     0,
     0,
     0,
     1,
     ""},
    // VXSE53 with a city's "<MaxInt>4 </MaxInt>"
    {"32-35_01_03_240613_VXSE53.xml",
     TJmaType::VXSE53,
     "訓練",
     "発表",
     "20091001134500",
     1,
     At(2009, 10, 1, 13, 50, 1),
     At(2009, 10, 1, 13, 50),
     At(2009, 10, 1, 13, 45),
     "駿河湾",
     34.8,
     138.5,
     10,
     5.9,
     "M5.9",
     "5-",
     8,
     17,
     0,
     0,
     2,
     ""},
    // a deep foreign event, magnitude type M
    {"32-35_01_03_100514_VXSE53.xml",
     TJmaType::VXSE53,
     "通常",
     "発表",
     "20091109194822",
     1,
     At(2009, 11, 9, 20, 15),
     At(2009, 11, 9, 20, 15),
     At(2009, 11, 9, 19, 45),
     "南太平洋",
     -17.2,
     178.6,
     570,
     7.1,
     "M7.1",
     "",
     0,
     0,
     0,
     0,
     1,
     ""},
    {"32-35_06_03_240613_VXSE53.xml",
     TJmaType::VXSE53,
     "通常",
     "発表",
     "20080614084350",
     1,
     At(2008, 6, 14, 8, 47, 47),
     At(2008, 6, 14, 8, 47),
     At(2008, 6, 14, 8, 43),
     "岩手県内陸南部",
     39.0,
     140.9,
     10,
     7.0,
     "M7.0",
     "6+",
     19,
     69,
     0,
     0,
     2,
     ""},
    // the cancellation of serial 3
    {"32-35_06_06_100915_VXSE53.xml",
     TJmaType::VXSE53,
     "通常",
     "取消",
     "20080614084350",
     3,
     At(2008, 6, 14, 9, 6, 34),
     At(2008, 6, 14, 9, 6),
     0,
     "",
     None,
     None,
     None,
     None,
     "",
     "",
     0,
     0,
     0,
     0,
     0,
     "先ほどの、震源・震度情報を取り消します。"},
    // VXSE61: the decimal hypocentre, not the one in degrees and minutes
    {"32-35_06_09_240613_VXSE61.xml",
     TJmaType::VXSE61,
     "通常",
     "発表",
     "20080614084350",
     0,
     At(2008, 6, 14, 12, 30),
     At(2008, 6, 14, 12, 30),
     At(2008, 6, 14, 8, 43),
     "岩手県内陸南部",
     39.0,
     140.9,
     10,
     7.2,
     "M7.2",
     "",
     0,
     0,
     0,
     0,
     1,
     ""},
    // cities with 「震度５弱以上未入電」
    {"32-35_07_06_240613_VXSE53.xml",
     TJmaType::VXSE53,
     "通常",
     "発表",
     "20090811050711",
     1,
     At(2009, 8, 11, 5, 13, 14),
     At(2009, 8, 11, 5, 13),
     At(2009, 8, 11, 5, 7),
     "駿河湾",
     34.8,
     138.5,
     20,
     6.6,
     "M6.6",
     "6-",
     33,
     80,
     0,
     0,
     2,
     ""},
    // foreign, no depth
    {"32-39_05_04_100831_VXSE53.xml",
     TJmaType::VXSE53,
     "通常",
     "発表",
     "20100227153529",
     3,
     At(2010, 2, 27, 21, 0, 13),
     At(2010, 2, 27, 21, 0),
     At(2010, 2, 27, 15, 34),
     "南米西部",
     -36.1,
     -72.6,
     None,
     8.6,
     "M8.6",
     "",
     0,
     0,
     0,
     0,
     3,
     ""},
    // the largest document; magnitude NaN
    {"32-39_11_05_240613_VXSE53.xml",
     TJmaType::VXSE53,
     "通常",
     "発表",
     "20110311144640",
     1,
     At(2011, 3, 11, 14, 54, 58),
     At(2011, 3, 11, 14, 54),
     At(2011, 3, 11, 14, 46),
     "三陸沖",
     38.0,
     142.9,
     10,
     None,
     "M8を超える巨大地震",
     "7",
     41,
     138,
     0,
     0,
     2,
     ""},
    {"33_12_01_240613_VXSE52.xml",
     TJmaType::VXSE52,
     "通常",
     "発表",
     "20120214214013",
     0,
     At(2012, 2, 14, 21, 42, 53),
     At(2012, 2, 14, 21, 42),
     At(2012, 2, 14, 21, 40),
     "岐阜県美濃中西部",
     35.6,
     136.6,
     10,
     None,
     "M8を超える巨大地震",
     "",
     0,
     0,
     0,
     0,
     1,
     ""},
    {"32-39_11_02_250206_VTSE41.xml",
     TJmaType::VTSE41,
     "通常",
     "発表",
     "20110311144640",
     0,
     At(2011, 3, 11, 14, 49, 59),
     At(2011, 3, 11, 14, 49),
     At(2011, 3, 11, 14, 46),
     "三陸沖",
     38.0,
     142.9,
     10,
     None,
     "M8を超える巨大地震",
     "",
     0,
     0,
     43,
     0,
     1,
     ""},
    // forecast items with tide stations
    {"32-39_11_03_250206_VTSE51.xml",
     TJmaType::VTSE51,
     "通常",
     "発表",
     "20110311144640",
     1,
     At(2011, 3, 11, 14, 50, 46),
     At(2011, 3, 11, 14, 50),
     At(2011, 3, 11, 14, 46),
     "三陸沖",
     38.0,
     142.9,
     10,
     None,
     "M8を超える巨大地震",
     "",
     0,
     0,
     43,
     0,
     1,
     ""},
    // an observation
    {"32-39_11_08_250206_VTSE51.xml",
     TJmaType::VTSE51,
     "通常",
     "発表",
     "20110311144640",
     2,
     At(2011, 3, 11, 14, 59, 27),
     At(2011, 3, 11, 14, 59),
     At(2011, 3, 11, 14, 46),
     "三陸沖",
     38.0,
     142.9,
     10,
     None,
     "M8を超える巨大地震",
     "",
     0,
     0,
     43,
     1,
     1,
     ""},
    // two earthquakes and two EventIDs in one document: the first of each
    {"38-39_02_03_250206_VTSE51.xml",
     TJmaType::VTSE51,
     "通常",
     "発表",
     "20151114055157",
     2,
     At(2015, 11, 14, 6, 55, 29),
     At(2015, 11, 14, 6, 55),
     At(2015, 11, 14, 5, 51),
     "薩摩半島西方沖",
     30.9,
     128.7,
     10,
     7.0,
     "M7.0",
     "",
     0,
     0,
     10,
     1,
     1,
     ""},
    // offshore gauges and a coastal estimate
    {"61_11_01_250206_VTSE52.xml",
     TJmaType::VTSE52,
     "通常",
     "発表",
     "20110311144640",
     1,
     At(2011, 3, 11, 14, 53, 50),
     At(2011, 3, 11, 14, 50),
     At(2011, 3, 11, 14, 46),
     "三陸沖",
     38.0,
     142.9,
     10,
     None,
     "M8を超える巨大地震",
     "",
     0,
     0,
     1,
     3,
     1,
     ""},
    {"38-39_03_01_210805_VTSE41.xml",
     TJmaType::VTSE41,
     "通常",
     "取消",
     "20210805103531",
     0,
     At(2021, 8, 5, 12, 56, 58),
     At(2021, 8, 5, 12, 56),
     0,
     "",
     None,
     None,
     None,
     None,
     "",
     "",
     0,
     0,
     0,
     0,
     0,
     "先ほどの、津波注意報を取り消します。"},
    // a type the monitor does not read: Control and Head only
    {"78_01_01_240613_VXSE62.xml",
     TJmaType::Other,
     "通常",
     "発表",
     "20201121023300",
     1,
     At(2020, 11, 21, 2, 33, 30),
     At(2020, 11, 21, 2, 33, 10),
     0,
     "",
     None,
     None,
     None,
     None,
     "",
     "",
     0,
     0,
     0,
     0,
     0,
     ""},
};

// Adds the area counts over all prefectures, which is the figure the table's Areas column holds.
int AreaCount(const TJmaDocument& doc) {
  int count = 0;
  for (const TJmaPref& pref : doc.Prefs) count += static_cast<int>(pref.Areas.size());
  return count;
}

void ExpectNear(const std::optional<double>& actual, const std::optional<double>& expected, const char* what) {
  // A fatal assertion here returns only from this helper, so the test goes on to its other fields;
  // the values are read only when both sides hold one.
  ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
  if (expected) {
    // An absolute tolerance of 1e-9 absorbs the binary rounding of decimals such as 34.8.
    EXPECT_NEAR(*actual, *expected, 1e-9) << what;
  }
}

TEST(JmaDocument, SamplesHoldWhatTheFilesSay) {
  for (const TSampleCase& c : SampleCases) {
    // Labels each failure with the sample's file name, since one test walks the whole table.
    SCOPED_TRACE(c.File);
    const TJmaDocument doc = ParseJmaSample(QString::fromUtf8(c.File));
    EXPECT_EQ(doc.Type, c.Type);
    EXPECT_EQ(doc.Status, QString::fromUtf8(c.Status));
    EXPECT_EQ(doc.InfoType, QString::fromUtf8(c.InfoType));
    EXPECT_EQ(doc.EventId, QString::fromUtf8(c.EventId));
    EXPECT_EQ(doc.Serial, c.Serial);
    EXPECT_EQ(doc.Sent, c.Sent);
    EXPECT_EQ(doc.ReportTime, c.ReportTime);
    // Present follows from the table's OriginTime, where zero means the document has no Earthquake
    // element.
    EXPECT_EQ(doc.Hypocentre.Present, c.OriginTime != 0);
    EXPECT_EQ(doc.Hypocentre.OriginTime, c.OriginTime);
    EXPECT_EQ(doc.Hypocentre.Name, QString::fromUtf8(c.Region));
    ExpectNear(doc.Hypocentre.Latitude, c.Latitude, "latitude");
    ExpectNear(doc.Hypocentre.Longitude, c.Longitude, "longitude");
    ExpectNear(doc.Hypocentre.DepthKm, c.DepthKm, "depth");
    ExpectNear(doc.Hypocentre.Magnitude, c.Magnitude, "magnitude");
    EXPECT_EQ(doc.Hypocentre.MagnitudeText, QString::fromUtf8(c.MagnitudeText));
    EXPECT_EQ(doc.MaxInt, QString::fromUtf8(c.MaxInt));
    EXPECT_EQ(doc.Prefs.size(), c.Prefs);
    EXPECT_EQ(AreaCount(doc), c.Areas);
    EXPECT_EQ(doc.Tsunami.size(), c.Tsunami);
    EXPECT_EQ(doc.TsunamiObservations.size(), c.TsunamiObservations);
    EXPECT_EQ(doc.Comments.size(), c.Comments);
    EXPECT_EQ(doc.BodyText, QString::fromUtf8(c.BodyText));
    // Every row, the unread type included, is expected to have a title.
    EXPECT_FALSE(doc.Title.isEmpty());
  }
}

TEST(JmaDocument, EverySampleParses) {
  const QStringList names = JmaSampleNames();
  // Guards against the sample list coming back empty or short, which would let the loop pass
  // without checking anything.
  ASSERT_GE(names.size(), 100);
  for (const QString& name : names) {
    SCOPED_TRACE(qPrintable(name));
    const TJmaDocument doc = ParseJmaSample(name);
    // The file name ends with the type code; the parser reads the type from Control/Title.
    const QString code = name.section(u'_', -1).section(u'.', 0, 0);
    // A title the parser does not map gives type Other and an empty code, as for the VXSE62
    // sample; every other title must give the code found in the file name.
    EXPECT_EQ(JmaTypeCode(doc.Type), JmaTypeOfTitle(doc.Title) == TJmaType::Other ? QString() : code);
    EXPECT_TRUE(doc.Status == u"通常" || doc.Status == u"訓練");
    // Each event id has fourteen characters, as every row of the table does.
    EXPECT_EQ(doc.EventId.size(), 14);
    EXPECT_GT(doc.ReportTime, 0);
    EXPECT_GT(doc.Sent, 0);
  }
}

TEST(JmaDocument, FormattingVariants) {
  const QByteArray sample = ReadJmaSample(QStringLiteral("32-35_01_03_240613_VXSE53.xml"));
  // The declaration is the first line with its newline, so cutting it off leaves the document
  // starting at its root element.
  const QByteArray declaration = sample.left(sample.indexOf('\n') + 1);
  ASSERT_TRUE(declaration.startsWith("<?xml"));
  const struct {
    const char* Name;
    QByteArray Bytes;
  } cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF" + sample},
      {"no declaration", sample.mid(declaration.size())},
      {"one line, CRLF elsewhere", QByteArray(sample).replace("\n", "").replace("<Control>", "<Control>\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TJmaDocument doc;
    QString error;
    ASSERT_TRUE(ParseJmaDocument(c.Bytes, doc, error)) << qPrintable(error);
    // Each variant must give the values the table lists for this sample.
    EXPECT_EQ(doc.EventId, u"20091001134500");
    EXPECT_EQ(doc.MaxInt, u"5-");
    EXPECT_EQ(doc.Prefs.size(), 8);
  }
}

// Finds a place of the list by name; fails the test when it is missing.
template <typename TPlace>
const TPlace& Named(const QList<TPlace>& places, const char* name) {
  // A linear search on Name, where the first match wins.
  for (const TPlace& place : places)
    if (place.Name == QString::fromUtf8(name)) return place;
  ADD_FAILURE() << "no " << name;
  // One default place per type lives for the whole run, so the reference returned after a recorded
  // failure stays valid and reads as empty fields.
  static const TPlace none;
  return none;
}

TEST(JmaDocument, IntensityTreeValuesAreTrimmedAndConditionsKept) {
  const TJmaDocument trimmed = ParseJmaSample(QStringLiteral("32-35_01_03_240613_VXSE53.xml"));
  // Finds the area by way of its prefecture.
  const TJmaArea& izu = Named(Named(trimmed.Prefs, "静岡県").Areas, "静岡県伊豆");
  EXPECT_EQ(izu.Code, u"440");
  EXPECT_EQ(izu.MaxInt, u"5-");
  const TJmaCity& atami = Named(izu.Cities, "熱海市");
  EXPECT_EQ(atami.MaxInt, u"4");  // "4 " in the file
  // Stations keep document order, so indexes 0 and 2 are the first and third stations in the file.
  ASSERT_EQ(atami.Stations.size(), 3);
  EXPECT_EQ(atami.Stations[0].Name, u"熱海市水口町＊");
  EXPECT_EQ(atami.Stations[0].Code, u"2220530");
  EXPECT_EQ(atami.Stations[2].MaxInt, u"3");

  // This sample has cities whose stations lack an intensity.
  const TJmaDocument missing = ParseJmaSample(QStringLiteral("32-35_07_06_240613_VXSE53.xml"));
  const TJmaPref& shizuoka = Named(missing.Prefs, "静岡県");
  bool found = false;
  for (const TJmaArea& area : shizuoka.Areas) {
    for (const TJmaCity& city : area.Cities) {
      if (city.Name != u"藤枝市") continue;
      found = true;
      EXPECT_EQ(city.MaxInt, u"4");
      EXPECT_EQ(city.Condition, u"震度５弱以上未入電");
      const TJmaIntensityPlace& late = Named(city.Stations, "藤枝市岡出山＊");
      // A station whose intensity has not arrived has an empty MaxInt and carries the condition
      // instead, while its city keeps both a value and the condition.
      EXPECT_EQ(late.MaxInt, u"");
      EXPECT_EQ(late.Condition, u"震度５弱以上未入電");
      EXPECT_EQ(Named(city.Stations, "藤枝市瀬戸新屋＊").MaxInt, u"4");
    }
  }
  // Guards against the loops passing because no city matched.
  EXPECT_TRUE(found);
}

TEST(JmaDocument, HypocentreDetails) {
  const TJmaDocument doc = ParseJmaSample(QStringLiteral("32-35_06_09_240613_VXSE61.xml"));
  EXPECT_EQ(doc.Hypocentre.Code, u"213");
  // Text fields keep the values as written, offsets included; only the TDateTime fields are
  // converted.
  EXPECT_EQ(doc.Hypocentre.OriginTimeText, u"2008-06-14T08:43:00+09:00");
  EXPECT_EQ(doc.Hypocentre.DepthText, u"北緯３９．０度　東経１４０．９度　深さ　１０ｋｍ");
  // This Z time of 03:30 appears as Sent 12:30 in the table row for the file, nine hours on,
  // matching the +09:00 time in ReportTimeText.
  EXPECT_EQ(doc.SentText, u"2008-06-14T03:30:00Z");
  EXPECT_EQ(doc.ReportTimeText, u"2008-06-14T12:30:00+09:00");
  EXPECT_EQ(doc.HeadTitle, u"顕著な地震の震源要素更新のお知らせ");
  ASSERT_EQ(doc.Comments.size(), 1);
  EXPECT_TRUE(doc.Comments[0].startsWith(u"度単位の震源要素"));
}

TEST(JmaDocument, TsunamiForecastItems) {
  const TJmaDocument doc = ParseJmaSample(QStringLiteral("32-39_11_03_250206_VTSE51.xml"));
  ASSERT_GE(doc.Tsunami.size(), 2);
  // Items keep document order, so these are the first two areas of the forecast.
  const TJmaTsunamiItem& iwate = doc.Tsunami[0];
  EXPECT_EQ(iwate.AreaName, u"岩手県");
  EXPECT_EQ(iwate.AreaCode, u"210");
  EXPECT_EQ(iwate.CategoryName, u"大津波警報：発表");
  EXPECT_EQ(iwate.CategoryCode, u"53");
  // The current and previous category codes are kept as separate fields.
  EXPECT_EQ(iwate.LastCategoryCode, u"00");
  // The item's own first height, not its tide stations' arrival times.
  EXPECT_EQ(iwate.FirstArrivalCondition, u"津波到達中と推測");
  EXPECT_EQ(iwate.FirstArrivalText, u"");
  // An item that gives only an arrival condition has empty arrival text and a zero time.
  EXPECT_EQ(iwate.FirstArrival, 0);
  EXPECT_EQ(iwate.MaxHeightText, u"巨大");
  // A height given only in words yields no number.
  EXPECT_FALSE(iwate.MaxHeightM.has_value());
  EXPECT_TRUE(iwate.StationName.isEmpty());
  const TJmaTsunamiItem& miyagi = doc.Tsunami[1];
  EXPECT_EQ(miyagi.AreaName, u"宮城県");
  EXPECT_EQ(miyagi.FirstArrivalText, u"2011-03-11T15:00:00+09:00");
  // An arrival text already at +09:00 keeps its clock time, 15:00.
  EXPECT_EQ(miyagi.FirstArrival, At(2011, 3, 11, 15, 0));

  const TJmaDocument heights = ParseJmaSample(QStringLiteral("38-39_02_03_250206_VTSE51.xml"));
  ASSERT_FALSE(heights.Tsunami.isEmpty());
  const TJmaTsunamiItem& last = heights.Tsunami.last();
  EXPECT_EQ(last.MaxHeightText, u"０．２ｍ未満");
  // The number comes from the full-width digits, and the words after them are ignored.
  ExpectNear(last.MaxHeightM, 0.2, "height");
}

TEST(JmaDocument, TsunamiObservations) {
  const TJmaDocument coast = ParseJmaSample(QStringLiteral("32-39_11_08_250206_VTSE51.xml"));
  ASSERT_EQ(coast.TsunamiObservations.size(), 1);
  const TJmaTsunamiItem& ofunato = coast.TsunamiObservations[0];
  EXPECT_EQ(ofunato.AreaName, u"岩手県");
  EXPECT_EQ(ofunato.AreaCode, u"210");
  EXPECT_EQ(ofunato.StationName, u"大船渡");
  EXPECT_EQ(ofunato.StationCode, u"21002");
  EXPECT_EQ(ofunato.FirstArrival, At(2011, 3, 11, 14, 46));
  EXPECT_EQ(ofunato.MaxHeightText, u"観測中");
  // Observations carry station names and codes but no category, which is the reverse of forecast
  // items.
  EXPECT_TRUE(ofunato.CategoryCode.isEmpty());

  const TJmaDocument offshore = ParseJmaSample(QStringLiteral("61_11_01_250206_VTSE52.xml"));
  ASSERT_EQ(offshore.TsunamiObservations.size(), 3);
  EXPECT_EQ(offshore.TsunamiObservations[2].StationName, u"岩手沖９０ｋｍＡ");
  // The third offshore gauge's first arrival, 14:48, is read from its own element.
  EXPECT_EQ(offshore.TsunamiObservations[2].FirstArrival, At(2011, 3, 11, 14, 48));
  ASSERT_EQ(offshore.Tsunami.size(), 1);
  const TJmaTsunamiItem& estimate = offshore.Tsunami[0];
  EXPECT_EQ(estimate.AreaName, u"岩手県");
  // The coastal estimate has both an arrival time and a condition, unlike the forecast item above
  // that had no time.
  EXPECT_EQ(estimate.FirstArrival, At(2011, 3, 11, 14, 55));
  EXPECT_EQ(estimate.FirstArrivalCondition, u"早いところでは既に津波到達と推定");
  EXPECT_EQ(estimate.MaxHeightText, u"巨大");
}

// Small documents for the forms the samples lack, and for values out of range.
TEST(JmaDocument, HypocentreForms) {
  struct TCase {
    const char* Name;
    QString Earthquake;
    std::optional<double> Latitude, Longitude, DepthKm, Magnitude;
    const char* MagnitudeText;
    TDateTime OriginTime;
  };
  // The description's full-width letter and digits come out as the ASCII MagnitudeText "M4.5" in
  // the cases that use this element.
  const QString m45 = QStringLiteral(R"(<jmx_eb:Magnitude type="Mj" description="Ｍ４．５">4.5</jmx_eb:Magnitude>)");
  const auto coordinate = [](const char* text) {
    // Builds a Coordinate element holding the given text, with an empty description.
    return QStringLiteral(R"(<jmx_eb:Coordinate description="">%1</jmx_eb:Coordinate>)").arg(QString::fromUtf8(text));
  };
  // The origin time expected when JmaEarthquakeText is given no time of its own.
  const TDateTime origin = At(2024, 1, 1, 16, 10);
  // The third number of a coordinate is divided by 1000 to give kilometres, so -10000 gives 10.0
  // and +0 gives a depth of zero rather than none. A coordinate that cannot be read in full leaves
  // all three values empty while the magnitude stands. A NaN or out-of-range magnitude leaves
  // Magnitude empty, and a bare number is written as "M6.0". Times too far off, or without a zone,
  // leave OriginTime at zero.
  const TCase cases[] = {
      {"very shallow", JmaEarthquakeText(coordinate("+37.5+137.3+0/"), m45), 37.5, 137.3, 0.0, 4.5, "M4.5", origin},
      {"unknown magnitude",
       JmaEarthquakeText(
           coordinate("+37.5+137.3-10000/"),
           QStringLiteral(
               R"(<jmx_eb:Magnitude type="Mj" condition="不明" description="Ｍ不明">NaN</jmx_eb:Magnitude>)")),
       37.5, 137.3, 10.0, None, "M不明", origin},
      {"magnitude without description",
       JmaEarthquakeText(coordinate("+37.5+137.3-10000/"),
                         QStringLiteral(R"(<jmx_eb:Magnitude type="Mj">6</jmx_eb:Magnitude>)")),
       37.5, 137.3, 10.0, 6.0, "M6.0", origin},
      {"latitude off the globe", JmaEarthquakeText(coordinate("+95.0+137.3-10000/"), m45), None, None, None, 4.5,
       "M4.5", origin},
      {"longitude off the globe", JmaEarthquakeText(coordinate("+37.5+181.0-10000/"), m45), None, None, None, 4.5,
       "M4.5", origin},
      {"degrees and minutes only", JmaEarthquakeText(coordinate("+3729.7+13716.2-16000/"), m45), None, None, None, 4.5,
       "M4.5", origin},
      {"hypocentre unknown",
       JmaEarthquakeText(QStringLiteral(R"(<jmx_eb:Coordinate description="震源要素不明" />)"), m45), None, None, None,
       4.5, "M4.5", origin},
      {"not a coordinate", JmaEarthquakeText(coordinate("+37.5x+137.3/"), m45), None, None, None, 4.5, "M4.5", origin},
      {"magnitude out of range",
       JmaEarthquakeText(coordinate("+37.5+137.3-10000/"),
                         QStringLiteral(R"(<jmx_eb:Magnitude type="Mj">1e300</jmx_eb:Magnitude>)")),
       37.5, 137.3, 10.0, None, "", origin},
      {"far future",
       JmaEarthquakeText(coordinate("+37.5+137.3-10000/"), m45, QStringLiteral("9999-12-31T23:59:00+09:00")), 37.5,
       137.3, 10.0, 4.5, "M4.5", 0},
      {"far past", JmaEarthquakeText(coordinate("+37.5+137.3-10000/"), m45, QStringLiteral("0001-01-01T00:00:00Z")),
       37.5, 137.3, 10.0, 4.5, "M4.5", 0},
      {"no zone", JmaEarthquakeText(coordinate("+37.5+137.3-10000/"), m45, QStringLiteral("2024-01-01T16:10:00")), 37.5,
       137.3, 10.0, 4.5, "M4.5", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TJmaDocument doc;
    QString error;
    // Each case's Earthquake element goes into a generated report that must parse; only the
    // hypocentre is checked afterwards.
    ASSERT_TRUE(ParseJmaDocument(JmaReportText(QStringLiteral("震源に関する情報"), c.Earthquake), doc, error))
        << qPrintable(error);
    // Present holds even when nothing in the hypocentre can be read.
    EXPECT_TRUE(doc.Hypocentre.Present);
    ExpectNear(doc.Hypocentre.Latitude, c.Latitude, "latitude");
    ExpectNear(doc.Hypocentre.Longitude, c.Longitude, "longitude");
    ExpectNear(doc.Hypocentre.DepthKm, c.DepthKm, "depth");
    ExpectNear(doc.Hypocentre.Magnitude, c.Magnitude, "magnitude");
    EXPECT_EQ(doc.Hypocentre.MagnitudeText, QString::fromUtf8(c.MagnitudeText));
    EXPECT_EQ(doc.Hypocentre.OriginTime, c.OriginTime);
    EXPECT_FALSE(doc.Hypocentre.OriginTimeText.isEmpty());  // kept as written even when unreadable
  }
}

TEST(JmaDocument, HeadValuesOutOfTheOrdinary) {
  struct TCase {
    const char* Name;
    QString Head;
    const char* EventId;
    int Serial;
  };
  // A serial that is not a number and a negative serial are both rejected, leaving Serial at zero.
  const TCase cases[] = {
      {"serial not a number", QStringLiteral("<Serial>abc</Serial>"), "20240101161010", 0},
      {"serial negative", QStringLiteral("<Serial>-3</Serial>"), "20240101161010", 0},
      {"event id with other characters", QStringLiteral("<EventID> 2024-0101x161010 </EventID>"), "20240101161010", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The case's element follows the ordinary EventID and Serial, so it is the one kept.
    TJmaDocument doc;
    QString error;
    ASSERT_TRUE(ParseJmaDocument(JmaReportText(QStringLiteral("震度速報"), {}, c.Head), doc, error))
        << qPrintable(error);
    // The padded id must come out as "20240101161010", with its spaces, dash and letter dropped.
    EXPECT_EQ(doc.EventId, QString::fromUtf8(c.EventId));
    // In the id case, the ordinary serial of 1 is left unchanged.
    EXPECT_EQ(doc.Serial, c.Serial);
  }
}

}  // namespace
