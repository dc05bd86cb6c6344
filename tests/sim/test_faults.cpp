/*
 * Starts one simulator per fault kind and fetches the struck second 5 and the spared second 6, so
 * that each test shows both that the fault takes effect and that it stays on its second. Image,
 * PS-wave, estimated-shindo and EEW paths go through the program's HTTP client, and NTP through a
 * raw UDP query. TFaultPlan is also tested on its own for its rates and for which answers a kind
 * may strike.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <functional>

#include "FaultPlan.h"
#include "NtpQuery.h"
#include "SimTestSupport.h"

namespace {

// Second 5 of every file suffers the fault; second 6 is untouched. A report is in force throughout.
TScenario WithFault(const char* kind, const char* extra = "") {
  // extra is pasted inside the fault object after "seconds", so it must begin with a comma, as the
  // slow test's delay does. The hold of 600 seconds keeps the report from second 1 in force at
  // seconds 5 and 6.
  return ScenarioFromText(qPrintable(QStringLiteral(R"({"earthquakes": [{"origin": 0, "latitude": 36.1,
      "longitude": 139.9, "depth": 10, "magnitude": 5.8, "report_hold": 600, "reports": [{"time": 1, "number": 1}]}],
      "faults": [{"kind": "%1", "seconds": [5]%2}]})")
                                         .arg(QLatin1String(kind), QLatin1String(extra))));
}

}  // namespace

TEST(SimFaults, MissingSecondsAnswer404AndErrorsAnswer500) {
  struct TCase {
    const char* Kind;
    long Status;
  };
  for (const TCase c : {TCase{"missing", 404}, {"error", 500}}) {
    TSimUnderTest sim(WithFault(c.Kind));
    for (const QString& path :
         {sim.RealTimePath(KIjma_s, 5), sim.PsWavePath(5), sim.EstShindoPath(5), sim.EewPath(5)}) {
      // HEAD and GET must both see the fault's status.
      EXPECT_EQ(sim.Head(path), c.Status) << c.Kind << qPrintable(path);
      EXPECT_EQ(sim.Get(path).Result.StatusCode, c.Status) << c.Kind << qPrintable(path);
    }
    EXPECT_EQ(sim.Get(sim.RealTimePath(KIjma_s, 6)).Result.StatusCode, 200) << c.Kind;
  }
}

TEST(SimFaults, SlowAnswersOutlastTheClientsTimeOut) {
  TSimUnderTest sim(WithFault("slow", R"(, "delay": 3)"));
  // The 3-second delay outlasts the 1000 ms time-out given here, so the transfer is cut off.
  const TFetched slow = sim.Get(sim.EewPath(5), 1000);
  EXPECT_FALSE(slow.Result.Completed);
  // The second after it is answered at once (given the usual time-out: a busy machine may take a second).
  EXPECT_TRUE(sim.Get(sim.EewPath(6)).Result.Completed);
}

TEST(SimFaults, TruncatedBodiesEndTheTransferEarly) {
  TSimUnderTest sim(WithFault("truncated"));
  const TFetched truncated = sim.Get(sim.RealTimePath(KIacmap_s, 5));
  // Any of three outcomes passes: an incomplete transfer, a status other than 200, or a body that
  // does not decode.
  EXPECT_FALSE(truncated.Result.Completed && truncated.Result.StatusCode == 200 &&
               !DecodeBitmap(truncated.Body).isNull());
  EXPECT_EQ(sim.Get(sim.RealTimePath(KIacmap_s, 6)).Result.StatusCode, 200);
}

TEST(SimFaults, CorruptAndOtherSizedImages) {
  TSimUnderTest corrupt(WithFault("corrupt_gif"));
  const TFetched broken = corrupt.Get(corrupt.RealTimePath(KIvcmap_s, 5));
  EXPECT_EQ(broken.Result.StatusCode, 200);
  EXPECT_GT(broken.Body.size(), 1024);
  EXPECT_TRUE(broken.Body.startsWith("GIF89a"));
  const QImage decoded = DecodeBitmap(broken.Body);
  // The body still looks like a GIF of over 1 KiB, so only decoding shows the damage: it must fail
  // or give another picture than second 6's.
  EXPECT_TRUE(decoded.isNull() || decoded != DecodeBitmap(corrupt.Get(corrupt.RealTimePath(KIvcmap_s, 6)).Body));

  TSimUnderTest other(WithFault("wrong_size"));
  for (const QString& path : {other.RealTimePath(KIjma_s, 5), other.PsWavePath(5), other.EstShindoPath(5)}) {
    const QImage image = DecodeBitmap(other.Get(path).Body);
    EXPECT_FALSE(image.isNull()) << qPrintable(path);
    // 352 is the width of an untouched second's image, as the check of second 6 shows.
    EXPECT_NE(image.width(), 352) << qPrintable(path);
  }
  EXPECT_EQ(DecodeBitmap(other.Get(other.RealTimePath(KIjma_s, 6)).Body).width(), 352);
}

TEST(SimFaults, MalformedJsonAndHostileReportIds) {
  TSimUnderTest bad(WithFault("bad_json"));
  QJsonParseError error;
  QJsonDocument::fromJson(bad.Get(bad.EewPath(5)).Body, &error);
  EXPECT_NE(error.error, QJsonParseError::NoError);
  QJsonDocument::fromJson(bad.Get(bad.EewPath(6)).Body, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError);

  TSimUnderTest hostile(WithFault("hostile_id"));
  const QString id = QJsonDocument::fromJson(hostile.Get(hostile.EewPath(5)).Body)
                         .object()
                         .value(QStringLiteral("report_id"))
                         .toString();
  EXPECT_TRUE(id.contains(QStringLiteral("../")));
  EXPECT_GT(id.size(), 255);
  const QString normal = QJsonDocument::fromJson(hostile.Get(hostile.EewPath(6)).Body)
                             .object()
                             .value(QStringLiteral("report_id"))
                             .toString();
  // A normal id is the 14 digits of yyyymmddhhnnss.
  EXPECT_EQ(normal.size(), 14);
}

TEST(SimFaults, NtpAnswersThatFailTheValidityTest) {
  // Every second is hit, so the three ways follow one another with the seconds.
  TSimUnderTest sim(ScenarioFromText(R"({"faults": [{"kind": "ntp_invalid", "rate": 1}]})"));
  const TNtpAnswer answer = AskNtp(sim.Sim->NtpPort());
  ASSERT_TRUE(answer.Received);
  // The three answers are leap indicator 3 (clock not synchronised), stratum 0 and a zero transmit
  // timestamp; the check accepts any of them because which one comes depends on the second.
  EXPECT_TRUE((answer.Bytes[0] >> 6) == 3 || answer.Bytes[1] == 0 || answer.Timestamp(40) == 0);
  TSimUnderTest healthy(ScenarioFromText("{}"));
  const TNtpAnswer good = AskNtp(healthy.Sim->NtpPort());
  // A healthy answer carries leap indicator 0 and stratum 2.
  EXPECT_EQ(good.Bytes[0] >> 6, 0);
  EXPECT_EQ(good.Bytes[1], 2);
}

TEST(SimFaultPlan, RatesHitAboutTheirShareAndKindsOnlyFittingAnswers) {
  const TScenario scenario = ScenarioFromText(R"({"faults": [{"kind": "missing", "rate": 0.1},
      {"kind": "bad_json", "rate": 1}, {"kind": "corrupt_gif", "target": "pswave", "rate": 1}]})");
  const TFaultPlan plan(scenario.Faults);
  int missing = 0;
  // At rate 0.1 over 2000 seconds about 200 hits are expected; 141 to 259 are accepted.
  for (int second = 0; second < 2000; ++second)
    for (const TScenarioFault* hit : plan.Hits({TFaultTarget::RealTime, 1, second}))
      missing += hit->Kind == TFaultKind::Missing;
  EXPECT_GT(missing, 140);
  EXPECT_LT(missing, 260);
  // bad_json fits only JSON answers and corrupt_gif is aimed at pswave, so neither may strike a
  // real-time image.
  for (const TScenarioFault* hit : plan.Hits({TFaultTarget::RealTime, 1, 7})) {
    EXPECT_NE(hit->Kind, TFaultKind::BadJson);
    EXPECT_NE(hit->Kind, TFaultKind::CorruptGif);
  }
  // Whatever else strikes second 3, the last hit on the EEW document must be bad_json and the last
  // on the PS-wave image corrupt_gif.
  EXPECT_EQ(plan.Hits({TFaultTarget::Eew, 0, 3}).back()->Kind, TFaultKind::BadJson);
  EXPECT_EQ(plan.Hits({TFaultTarget::PsWave, 0, 3}).back()->Kind, TFaultKind::CorruptGif);
}

TEST(SimFaults, HostileAnswers) {
  const auto screen = [](const QByteArray& gif) {
    // Reads a 16-bit little-endian number; bytes 6 to 9 of a GIF hold the width and height of its
    // logical screen.
    const auto word = [&gif](int at) { return quint8(gif[at]) | quint8(gif[at + 1]) << 8; };
    return gif.startsWith("GIF89a") ? QSize(word(6), word(8)) : QSize();
  };
  const auto json = [](const QByteArray& body) { return QJsonDocument::fromJson(body).object(); };
  struct TCase {
    const char* Kind;
    bool Image;  // the image paths are hit, otherwise the EEW document
    std::function<bool(const QByteArray&)> Holds;
  };
  // Each check proves the answer's form: the byte 0x2C is counted as the GIF image separator, the
  // oversize bodies are exactly 20 MiB (within AnyBodyBytes), deep_json nests 20000 arrays and
  // must fail to parse, and nan_numbers must parse, holding NaN and Infinity as texts.
  const TCase cases[] = {
      // Second 5 is odd: the bomb claims the service's width and 65,535 rows.
      {"gif_bomb", true, [&](const QByteArray& b) { return b.size() < 2048 && screen(b) == QSize(352, 65535); }},
      {"many_frames", true,
       [&](const QByteArray& b) { return screen(b) == QSize(352, 400) && b.count('\x2C') >= 3000; }},
      {"oversize", true, [](const QByteArray& b) { return b.size() == 20 * 1024 * 1024 && b.startsWith("GIF89a"); }},
      {"oversize", false, [](const QByteArray& b) { return b.size() == 20 * 1024 * 1024 && b.startsWith("{"); }},
      {"deep_json", false,
       [](const QByteArray& b) {
         QJsonParseError error;
         QJsonDocument::fromJson(b, &error);
         return b.count('[') == 20000 && error.error != QJsonParseError::NoError;
       }},
      {"huge_json", false, [&](const QByteArray& b) { return json(b)["region_name"].toString().size() >= 7000000; }},
      {"bad_utf8", false, [](const QByteArray& b) { return QString::fromUtf8(b).toUtf8() != b; }},
      {"nan_numbers", false,
       [&](const QByteArray& b) { return json(b)["latitude"] == "NaN" && json(b)["longitude"] == "Infinity"; }},
      {"control_text", false,
       [&](const QByteArray& b) {
         const QString region = json(b)["region_name"].toString(), id = json(b)["report_id"].toString();
         return region.contains("\r\n2000/01/01") && region.contains(QChar(0)) && id.contains('\n');
       }},
  };
  for (const TCase& c : cases) {
    TSimUnderTest sim(WithFault(c.Kind));
    const QStringList paths = c.Image
                                  ? QStringList{sim.RealTimePath(KIjma_s, 5), sim.PsWavePath(5), sim.EstShindoPath(5)}
                                  : QStringList{sim.EewPath(5)};
    for (const QString& path : paths) {
      const TFetched hit = sim.Get(path);
      EXPECT_EQ(hit.Result.StatusCode, 200) << c.Kind << qPrintable(path);
      EXPECT_TRUE(c.Holds(hit.Body)) << c.Kind << qPrintable(path);
    }
    const TFetched spared = sim.Get(c.Image ? sim.RealTimePath(KIjma_s, 6) : sim.EewPath(6));
    // Second 6 must fail the same check, which proves the fault struck only second 5.
    EXPECT_FALSE(c.Holds(spared.Body)) << c.Kind;
  }
}
