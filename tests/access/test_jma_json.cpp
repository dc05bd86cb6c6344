/*
 * Turns parsed JMA sample documents into single-line JSON with JmaInfoJsonLine and checks the
 * output. Golden lines pin key order, number format and null or empty handling byte for byte. The
 * other tests parse the line back with QJsonDocument to check the order of the tsunami list, that
 * every bundled sample yields one valid line, and that quotes and control characters survive
 * escaping.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "JmaInfoJson.h"
#include "JmaSamples.h"

namespace {

// Compared as raw bytes, so any change to key order, spacing or number format fails. For example,
// latitude 38 prints without a fraction, depthKm prints as an integer, and magnitude is null while
// magnitudeText still carries the text.
TEST(JmaInfoJson, GoldenLines) {
  const struct {
    const char* File;
    const char* Line;
  } cases[] = {
      {"32-35_04_04_240613_VXSE53.xml",
       R"({"call":"JmaInfo","type":"VXSE53","eventId":"20100125161517","serial":1,"infoType":"発表","status":"通常",)"
       R"("title":"震源・震度に関する情報","reportTime":"2010-01-25T16:19:00+09:00",)"
       R"("originTime":"2010-01-25T16:15:00+09:00","region":"大隅半島東方沖","latitude":30.9,"longitude":131.1,)"
       R"("depthKm":50,"magnitude":5.3,"magnitudeText":"M5.3","maxIntensity":"4","areas":[)"
       R"({"code":"771","name":"鹿児島県大隅","maxIntensity":"4"},{"code":"776","name":"鹿児島県種子島","maxIntensity":"4"},)"
       R"({"code":"770","name":"鹿児島県薩摩","maxIntensity":"3"},{"code":"777","name":"鹿児島県屋久島","maxIntensity":"3"},)"
       R"({"code":"762","name":"宮崎県南部平野部","maxIntensity":"3"},)"
       R"({"code":"763","name":"宮崎県南部山沿い","maxIntensity":"3"},)"
       R"({"code":"760","name":"宮崎県北部平野部","maxIntensity":"2"},)"
       R"({"code":"761","name":"宮崎県北部山沿い","maxIntensity":"2"},)"
       R"({"code":"732","name":"長崎県島原半島","maxIntensity":"2"},)"
       R"({"code":"743","name":"熊本県天草・芦北","maxIntensity":"2"},)"
       R"({"code":"774","name":"鹿児島県十島村","maxIntensity":"1"},{"code":"775","name":"鹿児島県甑島","maxIntensity":"1"},)"
       R"({"code":"778","name":"鹿児島県奄美北部","maxIntensity":"1"},{"code":"740","name":"熊本県阿蘇","maxIntensity":"1"},)"
       R"({"code":"741","name":"熊本県熊本","maxIntensity":"1"},{"code":"742","name":"熊本県球磨","maxIntensity":"1"},)"
       R"({"code":"751","name":"大分県中部","maxIntensity":"1"},{"code":"752","name":"大分県南部","maxIntensity":"1"},)"
       R"({"code":"753","name":"大分県西部","maxIntensity":"1"}],"tsunami":[],"mode":"live"})"},
      {"32-39_11_02_250206_VTSE41.xml",
       R"({"call":"JmaInfo","type":"VTSE41","eventId":"20110311144640","serial":0,"infoType":"発表","status":"通常",)"
       R"("title":"津波警報・注意報・予報a","reportTime":"2011-03-11T14:49:00+09:00",)"
       R"("originTime":"2011-03-11T14:46:00+09:00","region":"三陸沖","latitude":38,"longitude":142.9,"depthKm":10,)"
       R"("magnitude":null,"magnitudeText":"M8を超える巨大地震","maxIntensity":"","areas":[],)"
       R"("tsunami":["大津波警報","津波警報","津波注意報","津波予報（若干の海面変動）"],"mode":"live"})"},
      // a cancellation: nothing but the envelope
      {"38-39_03_01_210805_VTSE41.xml",
       R"({"call":"JmaInfo","type":"VTSE41","eventId":"20210805103531","serial":0,"infoType":"取消","status":"通常",)"
       R"("title":"津波警報・注意報・予報a","reportTime":"2021-08-05T12:56:00+09:00","originTime":"","region":"",)"
       R"("latitude":null,"longitude":null,"depthKm":null,"magnitude":null,"magnitudeText":"","maxIntensity":"",)"
       R"("areas":[],"tsunami":[],"mode":"live"})"},
  };
  // The mode argument is written as the last key, here live.
  for (const auto& c : cases)
    EXPECT_EQ(JmaInfoJsonLine(ParseJmaSample(QString::fromUtf8(c.File)), QStringLiteral("live")), QByteArray(c.Line))
        << c.File;
}

// Round-trips the line through QJsonDocument and returns the tsunami array as strings; the replay
// mode passed here does not change that field.
QStringList TsunamiNames(const char* file) {
  const QJsonDocument json =
      QJsonDocument::fromJson(JmaInfoJsonLine(ParseJmaSample(QString::fromUtf8(file)), QStringLiteral("replay")));
  return json.object().value(QStringLiteral("tsunami")).toVariant().toStringList();
}

TEST(JmaInfoJson, TsunamiCategoriesBySeverity) {
  // Lifted warnings and advisories come after the slight-change forecast that replaced them.
  EXPECT_EQ(TsunamiNames("32-39_12_13_250206_VTSE41.xml"),
            QStringList({"津波予報（若干の海面変動）", "警報解除", "津波注意報解除"}));
  // Warnings come out from most to least severe, the same order as in the tsunami golden line
  // above.
  EXPECT_EQ(TsunamiNames("32-39_12_03_250206_VTSE51.xml"), QStringList({"大津波警報", "津波警報", "津波注意報"}));
  // An offshore observation is no forecast in force.
  EXPECT_EQ(TsunamiNames("61_11_01_250206_VTSE52.xml"), QStringList());
}

// Each bundled sample must give output that parses without error and holds no newline, so records
// can be written one per line. Each line must also open with call and then type, in that order.
TEST(JmaInfoJson, EverySampleGivesOneValidLine) {
  for (const QString& name : JmaSampleNames()) {
    const QByteArray line = JmaInfoJsonLine(ParseJmaSample(name), QStringLiteral("live"));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(line, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(name) << ": " << qPrintable(error.errorString());
    EXPECT_FALSE(line.contains('\n')) << qPrintable(name);
    EXPECT_TRUE(line.startsWith(R"({"call":"JmaInfo","type":)")) << qPrintable(name);
    EXPECT_EQ(json.object().value(QStringLiteral("mode")).toString(), u"live");
  }
}

TEST(JmaInfoJson, TextsAreEscaped) {
  TJmaDocument doc;
  // Mixes a quote, a backslash, a newline, a tab, a bell (0x07) and a non-ASCII character. JSON
  // forbids raw control characters, so each must be escaped for the round trip below to return the
  // same text.
  doc.Title = QStringLiteral("quote \" backslash \\ newline \n tab \t bell \a 震度");
  // 0x1F is the highest character JSON requires escaped, so it probes the top edge of the escaping
  // range.
  doc.Hypocentre.Name = QString(QChar(0x1F));
  const QByteArray line = JmaInfoJsonLine(doc, QStringLiteral("live"));
  const QJsonObject json = QJsonDocument::fromJson(line).object();
  EXPECT_EQ(json.value(QStringLiteral("title")).toString(), doc.Title);
  EXPECT_EQ(json.value(QStringLiteral("region")).toString(), doc.Hypocentre.Name);
  // A default document has no type, which is written as an empty string rather than as null or a
  // missing key.
  EXPECT_EQ(json.value(QStringLiteral("type")).toString(), u"");
  EXPECT_FALSE(line.contains('\n'));
}

}  // namespace
