/*
 * Checks the JMA-style XML documents that the simulator publishes and serves under /jma/data/.
 * QuakeScenario builds an earthquake with a full set of earthquake documents. FetchDocuments
 * fetches them over loopback in the order of the service's Publications() list, and TXmlView reads
 * element text, attributes and namespaces by path. The case tables are indexed in that same
 * publication order, so a change of order in the service shows up as field mismatches. Further
 * tests check intensity areas against the built-in map areas, which document types an earthquake's
 * flags and shaking produce, three tsunami stages, the area-to-prefecture mapping, and HTTP date
 * text.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>

#include "JmaXmlView.h"
#include "MapShapes.h"
#include "SimHttpDate.h"
#include "SimJmaIntensity.h"
#include "SimTestSupport.h"

namespace {

// Expected namespace URIs for the report root and control, the head, the seismology body, and
// element-basis values such as Magnitude and Coordinate.
const QString ReportNs = QStringLiteral("http://xml.kishou.go.jp/jmaxml1/");
const QString HeadNs = QStringLiteral("http://xml.kishou.go.jp/jmaxml1/informationBasis1/");
const QString BodyNs = QStringLiteral("http://xml.kishou.go.jp/jmaxml1/body/seismology1/");
const QString BasisNs = QStringLiteral("http://xml.kishou.go.jp/jmaxml1/elementBasis1/");

// The default earthquake (20 s after the start) with every kind of earthquake document early: VXSE51
// at +10 s, VXSE52 +20, VXSE53 serial 1 +30 and serial 2 +40, its correction +45 and cancellation +50.
TScenario QuakeScenario(const QString& extra = {}) {
  // extra is spliced into the single report object right after its number, so a non-empty value
  // must begin with a comma.
  return ScenarioFromText(qPrintable(QStringLiteral(R"({"earthquakes": [{"origin": 20, "latitude": 36.1,
      "longitude": 139.9, "depth": 10, "magnitude": 5.8, "region_name": "茨城県南部", "region_code": "301",
      "reports": [{"time": 4, "number": 1%1}],
      "jma": {"schedule": [10, 20, 30, 40], "correction": 45, "cancel": 50}}]})")
                                         .arg(extra)));
}

// The scenario's documents, in publication order, fetched over loopback (all published: time 0 lies ten
// minutes back).
std::vector<QByteArray> FetchDocuments(const TSimUnderTest& sim) {
  std::vector<QByteArray> documents;
  // A failed fetch still pushes its body, which keeps documents[i] aligned with Publications()[i].
  for (const TSimJmaPublication& p : sim.Sim->Service().Jma().Publications()) {
    const TFetched fetched = sim.Get(QStringLiteral("/jma/data/") + p.FileName);
    EXPECT_EQ(fetched.Result.StatusCode, 200) << qPrintable(p.FileName);
    documents.push_back(fetched.Body);
  }
  return documents;
}

// Intensity areas in the documents must be drawn from this set.
std::set<QString> JmaAreaCodes() {
  std::set<QString> codes;
  for (const TMapShape& area : MapAreas()) codes.insert(area.Code);
  return codes;
}

}  // namespace

TEST(SimJmaDocuments, EarthquakeDocumentsHaveJmasStructureAndNamespaces) {
  TSimUnderTest sim(QuakeScenario());
  const std::vector<QByteArray> documents = FetchDocuments(sim);
  struct TCase {
    const char* Type;  // in the file name
    const char* Title;
    const char* Serial;
    const char* InfoType;
    const char* Magnitude;  // "" without Earthquake
    bool Intensity;
    bool Cities;
  };
  // One row per publication. Serial is empty for the two single-report types, and Magnitude ""
  // means the document has no Earthquake element. The correction keeps serial 2 but reports 6.0.
  // The cancellation carries neither an Earthquake nor intensities.
  const TCase cases[] = {
      {"VXSE51", "震度速報", "", "発表", "", true, false},
      {"VXSE52", "震源に関する情報", "", "発表", "5.8", false, false},
      {"VXSE53", "震源・震度に関する情報", "1", "発表", "5.8", true, true},
      {"VXSE53", "震源・震度に関する情報", "2", "発表", "5.8", true, true},
      {"VXSE53", "震源・震度に関する情報", "2", "訂正", "6.0", true, true},
      {"VXSE53", "震源・震度に関する情報", "2", "取消", "", false, false},
  };
  ASSERT_EQ(documents.size(), std::size(cases));
  // EventID is the origin time, t = 20, as 14 digits.
  const QString eventId = FormatDateTime(QStringLiteral("yyyymmddhhnnss"), sim.At(20));
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const TCase& c = cases[i];
    const TSimJmaPublication& p = sim.Sim->Service().Jma().Publications()[i];
    SCOPED_TRACE(qPrintable(p.FileName));
    // The file name ends with _0_, the type code and _010000.xml.
    EXPECT_TRUE(p.FileName.endsWith(QStringLiteral("_0_%1_010000.xml").arg(QLatin1String(c.Type))));
    const TXmlView xml(documents[i]);
    ASSERT_TRUE(xml.Error().isEmpty()) << qPrintable(xml.Error());
    EXPECT_EQ(xml.Namespace(QStringLiteral("Report/Control/Title")), ReportNs);
    EXPECT_EQ(xml.Namespace(QStringLiteral("Report/Head/EventID")), HeadNs);
    EXPECT_EQ(xml.Namespace(QStringLiteral("Report/Body")), BodyNs);
    EXPECT_EQ(xml.Text(QStringLiteral("Report/Control/Title")), QString::fromUtf8(c.Title));
    EXPECT_EQ(xml.Text(QStringLiteral("Report/Control/Status")), QStringLiteral("通常"));
    EXPECT_EQ(xml.Text(QStringLiteral("Report/Head/EventID")), eventId);
    EXPECT_EQ(xml.Text(QStringLiteral("Report/Head/Serial")), QString::fromUtf8(c.Serial));
    EXPECT_EQ(xml.Text(QStringLiteral("Report/Head/InfoType")), QString::fromUtf8(c.InfoType));
    // Sent in UTC to the second, as the file name says; reported in Japan time to the minute.
    const QString sent = xml.Text(QStringLiteral("Report/Control/DateTime"));
    // Control/DateTime is the publication second moved back nine hours and marked Z. For example,
    // a document out at 21:05:07 local time reads 12:05:07Z.
    EXPECT_EQ(sent,
              FormatDateTime(QStringLiteral("yyyy-mm-ddThh:nn:ssZ"), IncMilliSecond(sim.At(p.Second), -9 * 3600000)));
    // Removing every -, T, : and Z leaves yyyymmddhhnnss, which must equal the file name's first
    // 14 characters.
    EXPECT_EQ(QString(sent).remove(QRegularExpression(QStringLiteral("[-T:Z]"))), p.FileName.left(14));
    // ReportDateTime keeps Japan time but truncates the seconds to 00.
    EXPECT_EQ(xml.Text(QStringLiteral("Report/Head/ReportDateTime")),
              FormatDateTime(QStringLiteral("yyyy-mm-ddThh:nn:00+09:00"), sim.At(p.Second)));
    const QString earthquake = QStringLiteral("Report/Body/Earthquake");
    // *c.Magnitude != 0 is true exactly for a non-empty magnitude string.
    EXPECT_EQ(!xml.All(earthquake).empty(), *c.Magnitude != 0);
    if (*c.Magnitude) {
      EXPECT_EQ(xml.Text(earthquake + QStringLiteral("/jmx_eb:Magnitude")), QStringLiteral("<none>"));
      EXPECT_EQ(xml.Text(earthquake + QStringLiteral("/Magnitude")), QString::fromUtf8(c.Magnitude));
      EXPECT_EQ(xml.Namespace(earthquake + QStringLiteral("/Magnitude")), BasisNs);
      EXPECT_EQ(xml.Attribute(earthquake + QStringLiteral("/Magnitude"), "type"), QStringLiteral("Mj"));
      const QString coordinate = earthquake + QStringLiteral("/Hypocenter/Area/Coordinate");
      // The coordinate is signed latitude, signed longitude and depth in metres, closed by a
      // slash: 10 km becomes -10000.
      EXPECT_EQ(xml.Text(coordinate), QStringLiteral("+36.1+139.9-10000/"));
      EXPECT_EQ(xml.Namespace(coordinate), BasisNs);
      EXPECT_EQ(xml.Attribute(coordinate, "description"),
                QStringLiteral("北緯３６．１度　東経１３９．９度　深さ　１０ｋｍ"));
      EXPECT_EQ(xml.Text(earthquake + QStringLiteral("/Hypocenter/Area/Code")), QStringLiteral("301"));
      EXPECT_EQ(xml.Text(earthquake + QStringLiteral("/OriginTime")),
                FormatDateTime(QStringLiteral("yyyy-mm-ddThh:nn:00+09:00"), sim.At(20)));
    }
    // Area-level intensities and station lists under cities must be present exactly where the case
    // row says.
    EXPECT_EQ(!xml.All(QStringLiteral("Report/Body/Intensity/Observation/Pref/Area")).empty(), c.Intensity);
    EXPECT_EQ(!xml.All(QStringLiteral("Report/Body/Intensity/Observation/Pref/Area/City/IntensityStation")).empty(),
              c.Cities);
  }
  // documents[1] is the VXSE52. Its magnitude description uses full-width characters, and its
  // forecast comment code must be 0215.
  EXPECT_EQ(TXmlView(documents[1]).Attribute(QStringLiteral("Report/Body/Earthquake/Magnitude"), "description"),
            QStringLiteral("Ｍ５．８"));
  EXPECT_EQ(TXmlView(documents[1]).Text(QStringLiteral("Report/Body/Comments/ForecastComment/Code")),
            QStringLiteral("0215"));
  // The cancellation is the last publication, and its headline and body text are fixed strings.
  const TXmlView cancel(documents.back());
  EXPECT_EQ(cancel.Text(QStringLiteral("Report/Head/Headline/Text")), QStringLiteral("震源・震度情報を取り消します。"));
  EXPECT_EQ(cancel.Text(QStringLiteral("Report/Body/Text")),
            QStringLiteral("先ほどの、震源・震度情報を取り消します。"));
}

TEST(SimJmaDocuments, IntensitiesNameRealAreasStrongestFirst) {
  TSimUnderTest sim(QuakeScenario());
  const std::vector<QByteArray> documents = FetchDocuments(sim);
  ASSERT_GE(documents.size(), 3u);
  const std::set<QString> known = JmaAreaCodes();
  const QString pref = QStringLiteral("Report/Body/Intensity/Observation/Pref");
  // quick is the VXSE51 and full is the first VXSE53, by the publication order of the case table
  // above.
  const TXmlView quick(documents[0]), full(documents[2]);
  // A rank's position in this list orders intensities: "3" is at index 2 and "5-" at index 4.
  const QStringList ranks{"1", "2", "3", "4", "5-", "5+", "6-", "6+", "7"};
  // The intensity report lists the areas of 3 and more; the full report every area of 1 and more.
  QStringList strongInFull;
  for (const TXmlView* xml : {&quick, &full}) {
    const QStringList codes = xml->Texts(pref + QStringLiteral("/Area/Code"));
    const QStringList ints = xml->Texts(pref + QStringLiteral("/Area/MaxInt"));
    ASSERT_EQ(codes.size(), ints.size());
    ASSERT_FALSE(codes.isEmpty());
    for (qsizetype i = 0; i < codes.size(); ++i) {
      EXPECT_TRUE(known.count(codes[i])) << qPrintable(codes[i]);
      // The quick report's areas must rank 2 or higher, meaning "3" and above. The full report may
      // list any rank.
      EXPECT_GE(ranks.indexOf(ints[i]), xml == &quick ? 2 : 0) << qPrintable(codes[i] + ' ' + ints[i]);
      if (xml == &full && ranks.indexOf(ints[i]) >= 2) strongInFull.append(codes[i]);
    }
    // The observation-wide maximum must equal the MaxInt that Text reads for the prefectures,
    // consistent with the strongest prefecture being listed first.
    EXPECT_EQ(xml->Text(QStringLiteral("Report/Body/Intensity/Observation/MaxInt")), xml->Text(pref + "/MaxInt"));
    // Prefecture codes are exactly two digits.
    for (const QString& code : xml->Texts(pref + QStringLiteral("/Code")))
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d$")).match(code).hasMatch()) << qPrintable(code);
  }
  std::sort(strongInFull.begin(), strongInFull.end());
  QStringList strongInQuick = quick.Texts(pref + QStringLiteral("/Area/Code"));
  std::sort(strongInQuick.begin(), strongInQuick.end());
  // Both lists are sorted, so only membership is compared: the quick report's areas must be
  // exactly the full report's areas of "3" and above.
  EXPECT_EQ(strongInQuick, strongInFull);
  // The epicentral area under southern Ibaraki shakes hardest, in Ibaraki (08).
  EXPECT_EQ(full.Text(pref + QStringLiteral("/Code")), QStringLiteral("08"));
  EXPECT_GE(ranks.indexOf(full.Text(QStringLiteral("Report/Body/Intensity/Observation/MaxInt"))), ranks.indexOf("5-"));
  // The epicentral area 301 must be among the first three areas listed.
  EXPECT_TRUE(full.Texts(pref + QStringLiteral("/Area/Code")).mid(0, 3).contains(QStringLiteral("301")));
  // City and station codes are exactly seven digits.
  const QRegularExpression sevenDigits(QStringLiteral("^\\d{7}$"));
  for (const QString& code : full.Texts(pref + QStringLiteral("/Area/City/Code")) +
                                 full.Texts(pref + QStringLiteral("/Area/City/IntensityStation/Code")))
    EXPECT_TRUE(sevenDigits.match(code).hasMatch()) << qPrintable(code);
  // The headline's areas are the body's of 3 and more.
  QStringList headline = full.Texts(QStringLiteral("Report/Head/Headline/Information/Item/Areas/Area/Code"))
                             .filter(QRegularExpression("^\\d{3}$"));
  // Only three-digit codes from the headline take part, so any other codes listed there cannot
  // break the comparison.
  std::sort(headline.begin(), headline.end());
  EXPECT_EQ(headline, strongInFull);
}

// Four earthquakes, each at origin 5. Strong shaking gives the three types with normal status. A
// training report changes only the status. "jma": false publishes nothing, and a small, deep quake
// far out at sea publishes nothing either. With no documents the status column is never read.
TEST(SimJmaDocuments, WhatAnEarthquakePublishesDependsOnItsShakingAndItsFlags) {
  struct TCase {
    const char* Quake;
    QStringList Types;
    const char* Status;
  };
  const TCase cases[] = {
      {R"("latitude": 36.1, "longitude": 139.9, "magnitude": 5.8)", {"VXSE51", "VXSE52", "VXSE53"}, "通常"},
      {R"("latitude": 36.1, "longitude": 139.9, "magnitude": 5.8, "reports": [{"time": 3, "number": 1,
          "training": true}])",
       {"VXSE51", "VXSE52", "VXSE53"},
       "訓練"},
      {R"("latitude": 36.1, "longitude": 139.9, "magnitude": 5.8, "jma": false)", {}, ""},
      // Felt nowhere: JMA says nothing.
      {R"("latitude": 30.0, "longitude": 150.0, "depth": 400, "magnitude": 2.0)", {}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Quake);
    TSimUnderTest sim(ScenarioFromText(
        qPrintable(QStringLiteral(R"({"earthquakes": [{"origin": 5, %1}]})").arg(QString::fromUtf8(c.Quake)))));
    QStringList types;
    for (const TSimJmaPublication& p : sim.Sim->Service().Jma().Publications()) types.append(SimJmaTypeCode(p.Type));
    EXPECT_EQ(types, c.Types);
    for (const QByteArray& document : FetchDocuments(sim))
      EXPECT_EQ(TXmlView(document).Text(QStringLiteral("Report/Control/Status")), QString::fromUtf8(c.Status));
  }
}

// The tsunami scenario comes from a file under TREVLIN_E2E_SCENARIOS. Every VTSE41 becomes a
// stage, in publication order, and this scenario's VXSE52 carries forecast comment code 0211.
TEST(SimJmaDocuments, TsunamiStagesCarryTheirCategoriesAndThePreviousOnes) {
  TScenario scenario;
  QString error;
  ASSERT_TRUE(LoadScenarioFile(QStringLiteral(TREVLIN_E2E_SCENARIOS "/jma-tsunami.json"), scenario, error))
      << qPrintable(error);
  TSimUnderTest sim(scenario);
  std::vector<TXmlView> stages;
  for (std::size_t i = 0; i < sim.Sim->Service().Jma().Publications().size(); ++i) {
    const TSimJmaPublication& p = sim.Sim->Service().Jma().Publications()[i];
    const TFetched fetched = sim.Get(QStringLiteral("/jma/data/") + p.FileName);
    if (p.Type == TSimJmaType::VXSE52) {
      EXPECT_EQ(TXmlView(fetched.Body).Text(QStringLiteral("Report/Body/Comments/ForecastComment/Code")),
                QStringLiteral("0211"));
    }
    if (p.Type == TSimJmaType::VTSE41) stages.emplace_back(fetched.Body);
  }
  ASSERT_EQ(stages.size(), 3u);
  struct TCase {
    int Stage;
    const char* Area;
    const char* Kind;
    const char* KindName;
    const char* LastKind;
    const char* FirstWave;  // ArrivalTime's minute "hh:nn" after the origin, a condition, or ""
    const char* Height;     // description, "" without MaxHeight
  };
  // Each row is keyed by stage and area code. LastKind is 00 at the first stage, and later stages
  // carry the previous category. FirstWave "+N" means an arrival N minutes after the origin. Other
  // text is a Condition, and "" means neither element is present.
  const TCase cases[] = {
      {0, "250", "51", "津波警報", "00", "+20", "３ｍ"},
      {0, "220", "62", "津波注意報", "00", "+25", "１ｍ"},
      {1, "250", "62", "津波注意報", "51", "第１波の到達を確認", "１ｍ"},
      {1, "300", "62", "津波注意報", "62", "+30", "１ｍ"},
      {2, "250", "60", "津波注意報解除", "62", "", ""},
      {2, "300", "72", "津波予報（若干の海面変動）", "62", "", "０．２ｍ未満"},
  };
  const QString item = QStringLiteral("Report/Body/Tsunami/Forecast/Item");
  for (const TCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("stage %1 area %2").arg(c.Stage).arg(QLatin1String(c.Area)).toStdString());
    const TXmlView& xml = stages[c.Stage];
    ASSERT_TRUE(xml.Error().isEmpty()) << qPrintable(xml.Error());
    EXPECT_EQ(xml.Text(QStringLiteral("Report/Control/Title")), QStringLiteral("津波警報・注意報・予報a"));
    const TXmlElement* found = nullptr;
    // If an area code appeared twice, the last item would be checked.
    for (const TXmlElement* e : xml.All(item))
      if (xml.TextUnder(e, QStringLiteral("Area/Code")) == QLatin1String(c.Area)) found = e;
    ASSERT_TRUE(found);
    EXPECT_EQ(xml.TextUnder(found, QStringLiteral("Category/Kind/Code")), QLatin1String(c.Kind));
    EXPECT_EQ(xml.TextUnder(found, QStringLiteral("Category/Kind/Name")), QString::fromUtf8(c.KindName));
    EXPECT_EQ(xml.TextUnder(found, QStringLiteral("Category/LastKind/Code")), QLatin1String(c.LastKind));
    const QString firstWave = QString::fromUtf8(c.FirstWave);
    // "+25", for example, becomes sim.At(5) plus 25 × 60 000 ms, printed with seconds as 00. t = 5
    // is taken as the scenario's origin.
    const QString arrival = firstWave.startsWith(u'+')
                                ? FormatDateTime(QStringLiteral("yyyy-mm-ddThh:nn:00+09:00"),
                                                 IncMilliSecond(sim.At(5), firstWave.mid(1).toInt() * 60000))
                                : QStringLiteral("<none>");
    EXPECT_EQ(xml.TextUnder(found, QStringLiteral("FirstHeight/ArrivalTime")), arrival);
    EXPECT_EQ(xml.TextUnder(found, QStringLiteral("FirstHeight/Condition")),
              firstWave.isEmpty() || firstWave.startsWith(u'+') ? QStringLiteral("<none>") : firstWave);
    // A missing TsunamiHeight compares as an empty description, which matches rows with Height "".
    const TXmlElement* height = xml.ElementUnder(found, QStringLiteral("MaxHeight/TsunamiHeight"));
    EXPECT_EQ(height ? height->Attributes.value(QStringLiteral("description")).toString() : QString(),
              QString::fromUtf8(c.Height));
    if (height) {
      EXPECT_EQ(height->Namespace, BasisNs);
    }
  }
  // The head title differs between the first and last stages, and the last stage's warning comment
  // codes are space-separated.
  EXPECT_EQ(stages[0].Text(QStringLiteral("Report/Head/Title")), QStringLiteral("津波警報・津波注意報"));
  EXPECT_EQ(stages[2].Text(QStringLiteral("Report/Head/Title")), QStringLiteral("津波予報"));
  EXPECT_EQ(stages[2].Text(QStringLiteral("Report/Body/Comments/WarningComment/Code")), QStringLiteral("0124 0107"));
}

// There are 188 built-in areas, and each must map to a two-character prefecture code. The sample
// rows include island and city areas whose prefecture the area name does not make plain.
TEST(SimJmaDocuments, EveryBuiltInAreaBelongsToAPrefecture) {
  const std::set<QString> areas = JmaAreaCodes();
  ASSERT_EQ(areas.size(), 188u);
  for (const TMapShape& area : MapAreas()) {
    const auto [code, name] = SimPrefectureOfArea(area.Code, area.Name);
    EXPECT_EQ(code.size(), 2) << qPrintable(area.Code + ' ' + area.Name);
  }
  struct TCase {
    const char* Code;
    const char* Name;
    const char* Pref;
  };
  for (const TCase c : {TCase{"301", "茨城県南部", "08"},
                        {"100", "石狩地方北部", "01"},
                        {"355", "伊豆大島", "13"},
                        {"350", "東京都２３区", "13"},
                        {"390", "石川県能登", "17"},
                        {"771", "鹿児島県大隅", "46"}})
    EXPECT_EQ(SimPrefectureOfArea(QLatin1String(c.Code), QString::fromUtf8(c.Name)).first, QLatin1String(c.Pref))
        << c.Code;
}

// t is taken as Japan time, and the HTTP form is nine hours earlier in GMT. Parsing the text must
// give back the same millisecond count. Parsing must reject empty text, prose, ISO 8601, a date
// without GMT and day 32.
TEST(SimJmaDocuments, HttpDatesRoundTripAndRejectOtherForms) {
  const TDateTime t = EncodeDateTime(1994, 11, 6, 17, 49, 37);
  EXPECT_EQ(SimHttpDateText(t), QStringLiteral("Sun, 06 Nov 1994 08:49:37 GMT"));
  ASSERT_TRUE(SimParseHttpDate(SimHttpDateText(t)).has_value());
  EXPECT_EQ(DateTimeToMilliseconds(*SimParseHttpDate(SimHttpDateText(t))), DateTimeToMilliseconds(t));
  for (const char* text :
       {"", "yesterday", "1994-11-06T08:49:37Z", "Sun, 06 Nov 1994 08:49:37", "Sun, 32 Nov 1994 08:49:37 GMT"})
    EXPECT_FALSE(SimParseHttpDate(QString::fromLatin1(text)).has_value()) << text;
}
