/*
 * Checks the simulator's EEW JSON documents against two forms captured from the real service,
 * compared as text once the hash is masked, and checks that escaping keeps a hostile report valid
 * JSON. It then traces WarningAt through a scenario's report schedule second by second, and
 * through two overlapping earthquakes, to see which report is in force.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "DateTime.h"
#include "EewDocument.h"
#include "SimTestSupport.h"
#include "Warning.h"

namespace {

// The two forms as the service sent them (SERVICE-NOTES), hashes aside.
const char* const RealNoData =
    R"({"result": {"status": "success", "message": "データがありません", "is_auth": true}, "report_time": "", "region_code": "", "request_time": "20220620103100", "region_name": "", "longitude": "", "is_cancel": "", "depth": "", "calcintensity": "", "is_final": "", "is_training": "", "latitude": "", "origin_time": "", "security": {"realm": "/webservice/hypo/eew/", "hash": "HASH"}, "magunitude": "", "report_num": "", "request_hypo_type": "eew", "report_id": ""})";
const char* const RealReport =
    R"({"result":{"status":"success","message": "","is_auth":true},"report_time":"2022/06/20 10:32:37","region_code":"","request_time":"20220620103237","region_name":"石川県能登地方","longitude":"137.3","is_cancel":false,"depth":"10km","calcintensity":"5強","is_final":true,"is_training":false,"latitude":"37.5","origin_time":"20220620103134","security":{"realm":"/webservice/hypo/eew/","hash":"HASH"},"magunitude":"5.7","report_num":"13","request_hypo_type":"eew","report_id":"20220620103137","alertflg":"警報"})";

QString WithoutHash(const QByteArray& document) {
  // Only lowercase hex hashes are masked; without a match the text is compared unchanged.
  static const QRegularExpression hash(QStringLiteral("\"hash\": ?\"[0-9a-f]+\""));
  QString text = QString::fromUtf8(document);
  const auto m = hash.match(text);
  // The two captured forms differ in whether a space follows the colon, so the mask keeps the
  // spacing it found.
  return m.hasMatch() ? text.replace(m.capturedStart(), m.capturedLength(),
                                     m.captured().contains(u' ') ? QStringLiteral("\"hash\": \"HASH\"")
                                                                 : QStringLiteral("\"hash\":\"HASH\""))
                      : text;
}

// Holds the values behind RealReport: depth 10 appears there as "10km", Alert as the alertflg text
// and Number as report_num "13".
TWarning SampleWarning() {
  TWarning w;
  w.Number = 13;
  w.Final = true;
  w.Alert = true;
  w.Latitude = 37.5;
  w.Longitude = 137.3;
  w.Magnitude = 5.7;
  w.Depth = 10;
  w.RegionName = QStringLiteral("石川県能登地方");
  w.CalcIntensity = QStringLiteral("5強");
  w.OriginTime = EncodeDateTime(2022, 6, 20, 10, 31, 34);
  w.ReportTime = EncodeDateTime(2022, 6, 20, 10, 32, 37);
  w.ReportId = QStringLiteral("20220620103137");
  return w;
}

}  // namespace

TEST(SimEewDocuments, NoDataMatchesTheServiceByteForByte) {
  // A request time of 10:31:00 must come out as "20220620103100", with every report field empty.
  const QByteArray document = NoDataDocument(EncodeDateTime(2022, 6, 20, 10, 31, 0));
  EXPECT_EQ(WithoutHash(document), QString::fromUtf8(RealNoData));
  // The service's answer ends without a line break, so the document must too.
  EXPECT_FALSE(document.endsWith('\n'));
}

TEST(SimEewDocuments, ReportMatchesTheServiceByteForByte) {
  const QByteArray document = ReportDocument(SampleWarning(), EncodeDateTime(2022, 6, 20, 10, 32, 37));
  EXPECT_EQ(WithoutHash(document), QString::fromUtf8(RealReport));
}

TEST(SimEewDocuments, ForecastAndHostileIdStayValidJson) {
  TWarning w = SampleWarning();
  w.Alert = false;
  w.Final = false;
  w.ReportId = HostileReportId(w.ReportId);
  w.RegionName = QStringLiteral("quote \" and back\\slash");
  QJsonParseError error;
  // Parsing the document back, rather than comparing text, shows that the escaping of the quote,
  // the backslash and the long id holds.
  const QJsonObject o = QJsonDocument::fromJson(ReportDocument(w, w.ReportTime), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError);
  EXPECT_EQ(o.value(QStringLiteral("alertflg")).toString(), QStringLiteral("予報"));
  EXPECT_EQ(o.value(QStringLiteral("is_final")), QJsonValue(false));
  EXPECT_EQ(o.value(QStringLiteral("region_name")).toString(), w.RegionName);
  const QString id = o.value(QStringLiteral("report_id")).toString();
  EXPECT_EQ(id, w.ReportId);
  EXPECT_TRUE(id.contains(QStringLiteral("../")));
  EXPECT_TRUE(id.contains(u'\\'));
  EXPECT_GT(id.size(), 255);
}

TEST(SimWarning, FollowsTheReportScheduleAndEndsAfterTheHold) {
  // Origin 20 plus report times 4, 6 and 10 puts the reports at seconds 24, 26 and 30; the report
  // id is stamped 3 seconds after the origin, and the last report stays in force for 30 seconds.
  const TScenario scenario = ScenarioFromText(R"({"earthquakes": [{"origin": 20, "latitude": 36.1, "longitude": 139.9,
      "depth": 10, "magnitude": 5.8, "report_id_delay": 3, "report_hold": 30,
      "reports": [{"time": 4, "number": 1, "magnitude": 5.0}, {"time": 6, "number": 2, "alert": true},
                  {"time": 10, "number": 3, "final": true, "calcintensity": "5弱"}]}]})");
  const TDateTime epoch = EncodeDateTime(2026, 12, 12, 12, 0, 0);
  const TSimClock clock(epoch, 0, 1.0);
  struct TCase {
    int Second;
    int Number;  // 0: no warning
  };
  for (const TCase c :
       {TCase{0, 0}, {23, 0}, {24, 1}, {25, 1}, {26, 2}, {29, 2}, {30, 3}, {59, 3}, {60, 0}, {500, 0}}) {
    const auto w = WarningAt(scenario, clock, c.Second);
    EXPECT_EQ(w ? w->Number : 0, c.Number) << "second " << c.Second;
  }
  const TWarning first = *WarningAt(scenario, clock, 24);
  // The first report overrides the quake's magnitude; the last gives none, so the quake's 5.8
  // comes through.
  EXPECT_EQ(first.Magnitude, 5.0);
  EXPECT_FALSE(first.Alert);
  // Epoch 12:00:00 plus origin 20 plus delay 3 gives 12:00:23.
  EXPECT_EQ(first.ReportId, QStringLiteral("20261212120023"));
  EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmddhhnnss"), first.OriginTime), QStringLiteral("20261212120020"));
  EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn:ss"), first.ReportTime), QStringLiteral("12:00:24"));
  EXPECT_FALSE(first.CalcIntensity.isEmpty());
  const TWarning last = *WarningAt(scenario, clock, 40);
  EXPECT_TRUE(last.Final);
  EXPECT_EQ(last.Magnitude, 5.8);
  EXPECT_EQ(last.CalcIntensity, QStringLiteral("5弱"));
}

TEST(SimWarning, TheNewestReportWinsWhenEarthquakesOverlap) {
  const TScenario scenario = ScenarioFromText(R"({"earthquakes": [
      {"origin": 0, "latitude": 36, "longitude": 140, "magnitude": 6, "reports": [{"time": 2, "number": 1}, {"time": 30, "number": 2}]},
      {"origin": 10, "latitude": 34, "longitude": 135, "magnitude": 5, "reports": [{"time": 3, "number": 1}]}]})");
  const TSimClock clock(EncodeDateTime(2026, 12, 12), 0, 1.0);
  // At 12 only the first quake's report from second 2 exists; at 13 the second quake's report (10
  // + 3) is newer; at 31 the first quake's second report, issued at 30, is newer again.
  EXPECT_EQ(WarningAt(scenario, clock, 12)->QuakeIndex, 0);
  EXPECT_EQ(WarningAt(scenario, clock, 13)->QuakeIndex, 1);
  EXPECT_EQ(WarningAt(scenario, clock, 31)->QuakeIndex, 0);
}
