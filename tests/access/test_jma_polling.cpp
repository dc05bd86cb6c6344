// The rules of JMA's information thread without a thread: when the feed is asked for, which entries are
// fetched, which documents are fresh, and which of them alert and how.

#include <gtest/gtest.h>

#include <QSet>

#include "DateTime.h"
#include "JmaAlert.h"
#include "JmaDocBuilder.h"
#include "JmaPolling.h"

namespace {

TEST(JmaPolling, TheFeedIsAskedForTwentySecondsPastEachMinute) {
  struct TCase {
    int Minute, Second, Ms;
    int NextMinute, NextSecond;
  };
  const TCase cases[] = {
      {10, 0, 0, 10, 20}, {10, 19, 999, 10, 20}, {10, 20, 0, 11, 20}, {10, 20, 1, 11, 20}, {10, 59, 999, 11, 20},
  };
  for (const TCase& c : cases) {
    const TDateTime last = EncodeDateTime(2024, 1, 1, 16, c.Minute, c.Second, c.Ms);
    EXPECT_EQ(DateTimeToMilliseconds(NextJmaPoll(last)),
              DateTimeToMilliseconds(EncodeDateTime(2024, 1, 1, 16, c.NextMinute, c.NextSecond)))
        << c.Minute << ":" << c.Second << "." << c.Ms;
  }
  // The last minute of a day goes on into the next day.
  EXPECT_EQ(NextJmaPoll(EncodeDateTime(2024, 1, 1, 23, 59, 30)), EncodeDateTime(2024, 1, 2, 0, 0, 20));
}

// Aggregate-initialises an entry with the type's code as its title, so the argument order here
// must follow TJmaFeedEntry's fields.
TJmaFeedEntry Entry(TJmaType type, const QString& url, TDateTime updated) {
  return {JmaTypeCode(type), url, updated, type};
}

TEST(JmaPolling, OnlyNewEarthquakeAndTsunamiEntriesAreFetchedNewestFirstAndAtMostAHundred) {
  const TDateTime now = JmaTestTime(16, 30);
  TJmaFeed feed;
  // Each entry exercises one rule: the Other type is skipped, seen.xml was already fetched, the
  // empty URL is skipped, ancient.xml is far older than now, and 53.xml is listed twice but must
  // come out once.
  feed.Entries = {Entry(TJmaType::VXSE51, "http://x/old51.xml", JmaTestTime(16, 11)),
                  Entry(TJmaType::Other, "http://x/volcano.xml", JmaTestTime(16, 29)),
                  Entry(TJmaType::VTSE41, "http://x/41.xml", JmaTestTime(16, 22)),
                  Entry(TJmaType::VXSE53, "http://x/53.xml", JmaTestTime(16, 25)),
                  Entry(TJmaType::VXSE53, "http://x/53.xml", JmaTestTime(16, 26)),  // listed again
                  Entry(TJmaType::VXSE52, "http://x/seen.xml", JmaTestTime(16, 24)),
                  Entry(TJmaType::VXSE52, "", JmaTestTime(16, 24)),
                  Entry(TJmaType::VXSE53, "http://x/ancient.xml", now - 30)};
  const QSet<QString> fetched{"http://x/seen.xml"};
  const auto wasFetched = [&](const QString& url) { return fetched.contains(url); };
  QStringList urls;
  for (const TJmaFeedEntry& entry : JmaEntriesToFetch(feed, wasFetched, now)) urls << entry.Url;
  // Sorted by updated time, newest first: 53.xml (16:25 or 16:26), then 41.xml (16:22), then
  // old51.xml (16:11), which at 19 minutes old is still fetched.
  EXPECT_EQ(urls, (QStringList{"http://x/53.xml", "http://x/41.xml", "http://x/old51.xml"}));

  TJmaFeed flood;
  // Entry i is i/1e5 older than now, so entry 0 is the newest of the 10,000 and must lead the
  // capped list.
  for (int i = 0; i < 10000; ++i)
    flood.Entries.append(Entry(TJmaType::VXSE53, QStringLiteral("http://x/%1.xml").arg(i), now - i / 1e5));
  const QList<TJmaFeedEntry> first = JmaEntriesToFetch(flood, wasFetched, now);
  // ASSERT ends the test on a wrong count, so front() below only runs on a list of the expected
  // size.
  ASSERT_EQ(first.size(), JmaDocumentsPerPoll);
  EXPECT_EQ(first.front().Url, QStringLiteral("http://x/0.xml"));
}

TEST(JmaPolling, OnlyDocumentsOfTheLastTenMinutesAreFresh) {
  const TDateTime now = JmaTestTime(16, 30);
  // The window is inclusive at both ends. It runs from ten minutes before now (16:20 is fresh,
  // 16:19:59 is not) to two minutes after (16:32 is fresh, 16:32:01 is not). A zero time, which
  // ParseJmaDateTime returns on failure, is not fresh.
  const std::pair<TDateTime, bool> cases[] = {
      {JmaTestTime(16, 30), true},
      {JmaTestTime(16, 20), true},
      {JmaTestTime(16, 19, 59), false},
      {JmaTestTime(16, 32), true},
      {JmaTestTime(16, 32, 1), false},  // a clock a little ahead, not a forged date
      {0, false},
  };
  for (const auto& [reportTime, fresh] : cases) EXPECT_EQ(JmaDocumentIsFresh(reportTime, now), fresh) << reportTime;
}

// Wraps a document with a fixed region and magnitude text. MaxInt is copied from the document so
// the report class has an intensity to compare against, and fresh lets a case mark the report as
// old.
TJmaInfo Info(const TJmaDocument& doc, bool fresh = true) {
  TJmaInfo info;
  info.Document = doc;
  info.Event.Region = QStringLiteral("能登半島沖");
  info.Event.MagnitudeText = QStringLiteral("M7.6");
  info.Event.MaxInt = doc.MaxInt;
  info.Fresh = fresh;
  return info;
}

TEST(JmaAlerts, ReportsAboveTheClassTsunamiWarningsAndWithdrawalsAreToldAndOnlyWhenFresh) {
  const TDateTime t = JmaTestTime(16, 12);
  struct TCase {
    const char* Name;
    TJmaInfo Info;
    int ReportClass;
    bool Alerts;
    TAlertKind Kind;
    TAlertSound Sound;
    const char* Label;
  };
  // ReportClass is an intensity threshold: class 3 alerts at intensity 3 and 5+ but not at 2. A
  // hypocentre-only report or an old one stays silent even at class 1. The withdrawal and tsunami
  // cases alert at class 9, so they are not gated by intensity. Of these, only the major warning
  // case brings a sound, and the forecast-only case stays silent.
  const TCase cases[] = {
      {"intensity report at the class", Info(TJmaDocBuilder(TJmaType::VXSE51, t).Intensity("3")), 3, true, aeJmaReport,
       asNone, "地震情報"},
      {"full report above the class", Info(TJmaDocBuilder(TJmaType::VXSE53, t).Intensity("5+")), 3, true, aeJmaReport,
       asNone, "地震情報"},
      {"below the class", Info(TJmaDocBuilder(TJmaType::VXSE53, t).Intensity("2")), 3, false, aeJmaReport, asNone, ""},
      {"hypocentre only", Info(TJmaDocBuilder(TJmaType::VXSE52, t).Hypocentre("能登半島沖", 7.6)), 1, false,
       aeJmaReport, asNone, ""},
      {"old report", Info(TJmaDocBuilder(TJmaType::VXSE53, t).Intensity("7"), false), 1, false, aeJmaReport, asNone,
       ""},
      {"withdrawal", Info(TJmaDocBuilder(TJmaType::VXSE53, t).Cancel()), 9, true, aeJmaReport, asNone, "取消"},
      {"major warning", Info(TJmaDocBuilder(TJmaType::VTSE41, t).Tsunami({{"360", "53"}, {"361", "62"}})), 9, true,
       aeJmaTsunami, asWarning, "津波"},
      {"advisory", Info(TJmaDocBuilder(TJmaType::VTSE41, t).Tsunami({{"360", "62"}})), 9, true, aeJmaTsunami, asNone,
       "津波"},
      {"lifted", Info(TJmaDocBuilder(TJmaType::VTSE41, t).Tsunami({{"360", "60"}})), 9, true, aeJmaTsunami, asNone,
       "解除"},
      {"forecast only", Info(TJmaDocBuilder(TJmaType::VTSE41, t).Tsunami({{"360", "71"}})), 9, false, aeJmaTsunami,
       asNone, ""},
      {"exercise warning", Info(TJmaDocBuilder(TJmaType::VTSE41, t).Tsunami({{"360", "51"}}).Training()), 9, true,
       aeJmaTsunami, asNone, "訓練"},
  };
  for (const TCase& c : cases) {
    const std::optional<TAlertEvent> event = JmaAlertFor(c.Info, c.ReportClass);
    ASSERT_EQ(event.has_value(), c.Alerts) << c.Name;
    if (!event) continue;
    EXPECT_EQ(event->Kind, c.Kind) << c.Name;
    EXPECT_EQ(event->Sound, c.Sound) << c.Name;
    // StartSound must be set exactly when a sound other than asNone is chosen.
    EXPECT_EQ(event->StartSound, c.Sound != asNone) << c.Name;
    EXPECT_TRUE(event->Notify) << c.Name;
    EXPECT_EQ(event->Label, QString::fromUtf8(c.Label)) << c.Name;
    // Every alert message must end with the credit line naming the Japan Meteorological Agency as
    // the source.
    EXPECT_TRUE(event->Message.endsWith(QStringLiteral("出典：気象庁"))) << c.Name;
  }
  // For the major warning case, the title states that a major tsunami warning has been issued, and
  // the message opens with both forecast areas in the order they were given.
  const std::optional<TAlertEvent> warning =
      JmaAlertFor(Info(TJmaDocBuilder(TJmaType::VTSE41, t).Tsunami({{"360", "53"}, {"361", "62"}})), 9);
  EXPECT_EQ(warning->Title, QStringLiteral("大津波警報が発表されています"));
  EXPECT_TRUE(warning->Message.startsWith(QStringLiteral("予報区360、予報区361")));
}

}  // namespace
