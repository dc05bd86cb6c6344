/*
 * Tests the simulated monitor service through TSimUnderTest. Files appear only once their second
 * plus the publication delay has passed, and the same scenario and epoch always give the same
 * bytes. Every image kind, legend, logo and mesh path answers, while bad paths give 404. EEW JSON
 * follows the scenario's reports and hold time, and address and mesh lookups return nothing
 * outside Japan's box. The SNTP server reports the simulator's clock, offset and all. The shared
 * Quake scenario places the earthquake at 20 s, with reports 4 s and 8 s after it and a 30 s hold.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <chrono>
#include <thread>

#include "NtpQuery.h"
#include "SimTestSupport.h"
#include "SntpServer.h"

namespace {

// The default earthquake's shape with a short hold, so that every form of answer occurs early.
const char* const Quake = R"({"earthquakes": [{"origin": 20, "latitude": 36.1, "longitude": 139.9, "depth": 10,
    "magnitude": 5.8, "report_hold": 30, "reports": [{"time": 4, "number": 1}, {"time": 8, "number": 2, "alert": true,
    "final": true}]}]})";

// A body that is not JSON yields an empty object, so the later value lookups give undefined values
// instead of failing.
QJsonObject JsonOf(const QByteArray& body) { return QJsonDocument::fromJson(body).object(); }

}  // namespace

TEST(SimService, FilesAppearOnlyAfterThePublicationDelay) {
  // Time 0 is three seconds ahead: its files must not exist yet, then must.
  const TDateTime next = WholeSecondsAgo(-3);
  TSimUnderTest sim(ScenarioFromText(Quake), next);
  ASSERT_TRUE(sim.Sim);
  const QString path = sim.RealTimePath(KIjma_s, 0);
  // Before its second has been published, the real-time image must answer 404 to both HEAD and
  // GET, and so must the EEW document.
  EXPECT_EQ(sim.Head(path), 404);
  EXPECT_EQ(sim.Get(path).Result.StatusCode, 404);
  EXPECT_EQ(sim.Get(sim.EewPath(0)).Result.StatusCode, 404);
  long status = 404;
  // Polls HEAD every 100 ms for up to 10 s until the file exists.
  for (int i = 0; i < 100 && status == 404; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    status = sim.Head(path);
  }
  EXPECT_EQ(status, 200);
  // The file must not have been served before one second after its own second began.
  EXPECT_GE(JapanNow(), IncMilliSecond(next, 1000));
  EXPECT_EQ(sim.Get(path).Result.StatusCode, 200);
}

TEST(SimService, EverySecondGivesTheSameBytesEveryTime) {
  const TScenario scenario = ScenarioFromText(Quake);
  // Two simulators with the same scenario and a past epoch, so repeated fetches from one can be
  // compared with a fetch from the other.
  const TDateTime epoch = WholeSecondsAgo(300);
  TSimUnderTest first(scenario, epoch), second(scenario, epoch);
  for (const QString& path : {first.RealTimePath(KIacmap_s, 30), first.RealTimePath(KIrsp0250_b, 7),
                              first.PsWavePath(30), first.EstShindoPath(30), first.EewPath(30)}) {
    const TFetched a = first.Get(path), b = first.Get(path), c = second.Get(path);
    EXPECT_EQ(a.Result.StatusCode, 200) << qPrintable(path);
    EXPECT_FALSE(a.Body.isEmpty());
    EXPECT_EQ(a.Body, b.Body) << qPrintable(path);
    EXPECT_EQ(a.Body, c.Body) << qPrintable(path);
  }
}

TEST(SimService, EveryPathAndKindAnswers) {
  TSimUnderTest sim(ScenarioFromText(Quake));
  // For each of the TrevlinIndexCount kinds, the real-time image must decode at 352 x 400, and the
  // legend, named through TrevlinIndexURLStr, at 55 x 301.
  for (int kind = 0; kind < TrevlinIndexCount; ++kind) {
    const TFetched image = sim.Get(sim.RealTimePath(static_cast<TTrevlinIndex>(kind), 30));
    EXPECT_EQ(image.Result.StatusCode, 200) << kind;
    EXPECT_EQ(DecodeBitmap(image.Body).size(), QSize(352, 400)) << kind;
    const TFetched legend = sim.Get(
        QStringLiteral("/data/map_img/ScaleImg/nied_%1_w_scale.gif").arg(QLatin1String(TrevlinIndexURLStr[kind])));
    EXPECT_EQ(DecodeBitmap(legend.Body).size(), QSize(55, 301)) << kind;
  }
  for (const QString& path :
       {sim.PsWavePath(30), sim.EstShindoPath(30), QStringLiteral("/data/map_img/CommonImg/base_map_b.gif")})
    EXPECT_EQ(DecodeBitmap(sim.Get(path).Body).size(), QSize(352, 400)) << qPrintable(path);
  // The client cuts (40, 65)-(340, 155) out of the logo.
  const QImage logo = DecodeBitmap(sim.Get(QStringLiteral("/about/img/logo_taglinemaster.png")).Body);
  EXPECT_GE(logo.width(), 340);
  EXPECT_GE(logo.height(), 155);
  const QString mesh = QString::fromUtf8(
      sim.Get(QStringLiteral("/map/api/sstrct/V3/meshinfo.gml?position=139.77,35.68&epsg=4326")).Body);
  const qsizetype open = mesh.indexOf(QStringLiteral("<jshis:ARV>")),
                  close = mesh.indexOf(QStringLiteral("</jshis:ARV>"));
  ASSERT_GT(open, 0);
  // open + 11 skips the 11 characters of "<jshis:ARV>", so mid takes exactly the text up to the
  // closing tag.
  const double factor = mesh.mid(open + 11, close - open - 11).toDouble();
  EXPECT_GT(factor, 0.3);
  EXPECT_LT(factor, 3.0);
}

TEST(SimService, UnknownAndMalformedPathsAnswer404) {
  TSimUnderTest sim(ScenarioFromText(Quake));
  const QString good = sim.RealTimePath(KIjma_s, 30);
  QString otherKind = good;
  // Replaces the last "jma_s", the one in the file name, with "vcmap_s" while the folder still
  // says jma_s, so the two parts disagree.
  otherKind.replace(otherKind.lastIndexOf(QStringLiteral("jma_s")), 5, QStringLiteral("vcmap_s"));
  QString otherDate = good;
  // Replaces the four digits after the first "/20", the date folder's year, with 1999, so the
  // folder no longer matches the file name's date.
  otherDate.replace(otherDate.indexOf(QStringLiteral("/20")) + 1, 4, QStringLiteral("1999"));
  for (const QString& path :
       {otherKind, otherDate, QStringLiteral("/data/map_img/RealTimeImg/xx_s/20261212/20261212120000.xx_s.gif"),
        QStringLiteral("/webservice/hypo/eew/20261399120000.json"), QStringLiteral("/"),
        QStringLiteral("/data/map_img/ScaleImg/nied_nothing_w_scale.gif")})
    EXPECT_EQ(sim.Get(path).Result.StatusCode, 404) << qPrintable(path);
  // A mesh request without a usable position gets an answer without the element, which the client reads as "error".
  const QByteArray mesh = sim.Get(QStringLiteral("/map/api/sstrct/V3/meshinfo.gml?position=east,north")).Body;
  EXPECT_FALSE(mesh.contains("<jshis:ARV>"));
}

TEST(SimService, EewDocumentsFollowTheWarning) {
  TSimUnderTest sim(ScenarioFromText(Quake));
  // Second 10 is before the first report at 24 s (origin 20 + 4), so the no-data text is served.
  const QByteArray before = sim.Get(sim.EewPath(10)).Body;
  EXPECT_TRUE(QString::fromUtf8(before).contains(QStringLiteral("データがありません")));
  // At 25 s report 1 is in effect and at 40 s report 2; alertflg moves from 予報 to 警報 because only
  // the second report sets alert.
  const QJsonObject first = JsonOf(sim.Get(sim.EewPath(25)).Body);
  EXPECT_EQ(first.value(QStringLiteral("report_num")).toString(), QStringLiteral("1"));
  EXPECT_EQ(first.value(QStringLiteral("alertflg")).toString(), QStringLiteral("予報"));
  const QJsonObject second = JsonOf(sim.Get(sim.EewPath(40)).Body);
  EXPECT_EQ(second.value(QStringLiteral("report_num")).toString(), QStringLiteral("2"));
  EXPECT_EQ(second.value(QStringLiteral("alertflg")).toString(), QStringLiteral("警報"));
  EXPECT_EQ(second.value(QStringLiteral("is_final")), QJsonValue(true));
  // report_id has 14 characters, the length of a yyyymmddhhnnss time.
  EXPECT_EQ(second.value(QStringLiteral("report_id")).toString().size(), 14);
  // The final report is held for 30 s, then the no-data text returns.
  EXPECT_TRUE(QString::fromUtf8(sim.Get(sim.EewPath(57)).Body).contains(QStringLiteral("警報")));
  EXPECT_TRUE(QString::fromUtf8(sim.Get(sim.EewPath(58)).Body).contains(QStringLiteral("データがありません")));
}

TEST(SimService, AddressForPointsInJapanAndNoneAtSea) {
  TSimUnderTest sim(ScenarioFromText(Quake));
  const QJsonObject tokyo =
      JsonOf(sim.Get(QStringLiteral("/api/json?method=searchByGeoLocation&x=139.69&y=35.69")).Body);
  const QJsonObject place =
      tokyo.value(QStringLiteral("response")).toObject().value(QStringLiteral("location")).toArray().at(0).toObject();
  // A point in central Tokyo must resolve to 東京都 with a non-empty city and town.
  EXPECT_EQ(place.value(QStringLiteral("prefecture")).toString(), QStringLiteral("東京都"));
  EXPECT_FALSE(place.value(QStringLiteral("city")).toString().isEmpty());
  EXPECT_FALSE(place.value(QStringLiteral("town")).toString().isEmpty());
  // At sea, and far outside Japan's box, where a pixel of the grid would not fit an int.
  for (const char* query : {"x=135.00&y=40.00", "x=5&y=8e34", "x=-3e38&y=35", "x=139.7&y=-90"}) {
    // Each of these queries must give an empty location array rather than an error or a wrong
    // place.
    const QJsonObject none = JsonOf(sim.Get(QStringLiteral("/api/json?method=searchByGeoLocation&") + query).Body);
    EXPECT_TRUE(none.value(QStringLiteral("response")).toObject().value(QStringLiteral("location")).toArray().isEmpty())
        << query;
  }
}

TEST(SimService, MeshOutsideJapansBoxHasNoCell) {
  TSimUnderTest sim(ScenarioFromText(Quake));
  const QString path = QStringLiteral("/map/api/sstrct/V3/meshinfo.gml?epsg=4326&position=");
  EXPECT_TRUE(sim.Get(path + "139.77,35.68").Body.contains("<jshis:ARV>"));
  // Huge, far-off and southern positions must still answer 200 with a FeatureCollection, just
  // without the ARV element.
  for (const char* position : {"0,999999999999923127", "139.77,3e38", "200,35", "139.77,-35.68"}) {
    const TFetched answer = sim.Get(path + position);
    EXPECT_EQ(answer.Result.StatusCode, 200) << position;
    EXPECT_FALSE(answer.Body.contains("<jshis:ARV>")) << position;
    EXPECT_TRUE(answer.Body.contains("FeatureCollection")) << position;
  }
}

TEST(SimService, SntpAnswersWithTheSimulatorsClock) {
  // The last argument sets the simulator's clock offset, so the NTP transmit time below must run
  // about 3 s ahead of JapanNow.
  TSimUnderTest sim(ScenarioFromText(Quake), WholeSecondsAgo(600), 3000);
  const TNtpAnswer answer = AskNtp(sim.Sim->NtpPort());
  ASSERT_TRUE(answer.Received);
  EXPECT_EQ(answer.Bytes[0] >> 6, 0);                      // no leap alarm
  EXPECT_EQ(answer.Bytes[0] & 0x07, 4);                    // server
  EXPECT_EQ((answer.Bytes[0] >> 3) & 7, 4);                // the client's version
  EXPECT_EQ(answer.Bytes[1], 2);                           // stratum
  EXPECT_EQ(answer.Timestamp(24), 0x1122334455667788ull);  // originate = the request's transmit time
  // Byte 40 holds the transmit timestamp; the difference of two TDateTime values is in days, so
  // multiplying by 86400 gives seconds.
  const double offsetSeconds = (NtpToJapanTime(answer.Timestamp(40)) - JapanNow()) * 86400.0;
  EXPECT_NEAR(offsetSeconds, 3.0, 0.5);
}

TEST(SimService, NtpTimestampsConvertBothWays) {
  // 21:00:00.250 Japan time is 12:00:00.250 UTC, Japan being 9 hours ahead; the upper 32 bits of
  // an NTP timestamp count whole seconds since 1900.
  const TDateTime t = EncodeDateTime(2026, 12, 12, 21, 0, 0, 250);
  // 12:00:00.250 UTC on 2026-12-12 is 4,006,065,600 s after 1900.
  EXPECT_EQ(JapanTimeToNtp(t) >> 32, 4006065600ull);
  // The round trip must keep the milliseconds, which travel in the lower 32 bits as a fraction of
  // a second.
  EXPECT_EQ(DateTimeToMilliseconds(NtpToJapanTime(JapanTimeToNtp(t))), DateTimeToMilliseconds(t));
}

TEST(SimService, StopIsPromptWhileASlowAnswerWaits) {
  // A slow fault on second 5 with a 600 s delay, far longer than the test may run.
  TSimUnderTest sim(ScenarioFromText(R"({"faults": [{"kind": "slow", "seconds": [5], "delay": 600}]})"));
  // The fetch on another thread waits up to 700000 ms, longer than the delay, so only Stop can end
  // it early.
  std::thread asker([&sim] { sim.Get(sim.RealTimePath(KIjma_s, 5), 700000); });
  // Gives the request 300 ms to reach the server and start waiting before Stop is called.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  sim.Sim->Stop();  // a hang here would outlast the test's time limit
  // join returns only once the waiting fetch has finished, which Stop must bring about promptly.
  asker.join();
}
