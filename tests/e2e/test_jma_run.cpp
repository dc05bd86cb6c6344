// JMA's information end to end: the program polls the simulator's feed, fetches each document once,
// keeps it across a restart, prints one line per document and tells the fresh ones; the information
// thread itself against hostile feeds and documents.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <mutex>

#include "Clock.h"
#include "DateTime.h"
#include "Hosts.h"
#include "JmaAccess.h"
#include "JmaHistory.h"
#include "JmaPolling.h"
#include "MonitorSimulator.h"
#include "ProgramRun.h"

namespace {

TEST(JmaRun, TheQuakesThreeReportsAreToldOnceAndRememberedAcrossARestart) {
  TSimulatorProcess simulator(ScenarioFolder + "/jma-past.json", 0);
  TProgramFolder folder;
  PointAt(folder, simulator);
  const TRun first = folder.Run({}, 6);
  ASSERT_FALSE(first.Crashed) << first.Errors.toStdString();
  const auto infos = first.Calls("JmaInfo");
  QStringList types;
  for (const QJsonObject& info : infos) {
    types << info["type"].toString();
    EXPECT_EQ(info["eventId"], infos.front()["eventId"]);
    EXPECT_EQ(info["status"].toString(), QStringLiteral("通常"));
    EXPECT_EQ(info["mode"].toString(), QStringLiteral("live"));
  }
  types.sort();
  EXPECT_EQ(types, (QStringList{"VXSE51", "VXSE52", "VXSE53"}));
  for (const QJsonObject& info : infos)
    if (info["type"] == "VXSE53") {
      EXPECT_EQ(info["region"].toString(), QStringLiteral("茨城県南部"));
      EXPECT_DOUBLE_EQ(info["magnitude"].toDouble(), 5.8);
      EXPECT_FALSE(info["areas"].toArray().isEmpty());
    }
  // Fresh reports above intensity 3 are told; the hypocentre alone is not.
  int told = 0;
  for (const QJsonObject& alert : first.Calls("Alert")) told += alert["kind"].toString() == QStringLiteral("jmaReport");
  EXPECT_EQ(told, 2);

  // The history remembers what was fetched: a restart tells nothing again.
  const TRun second = folder.Run({}, 4);
  ASSERT_FALSE(second.Crashed) << second.Errors.toStdString();
  EXPECT_TRUE(second.Calls("JmaInfo").empty());
  TJmaHistory history(folder.Path() + "/JmaHistory.sqlite");
  const QList<TJmaEvent> events = history.Events(10);
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events.front().Region, QStringLiteral("茨城県南部"));
  EXPECT_FALSE(events.front().MaxInt.isEmpty());
}

// What the information thread hands over, kept for the test.
class TJmaView : public TTrevlinView {
 public:
  void UpdateTrevlinSpots(const TSpotList&, TDateTime, TTrevlinIndex) override {}
  void ShowSpotDrawTime(std::int64_t) override {}
  void UpdateShindoList(const TAreaList&, int, int, TAlphaColor) override {}
  void UpdateEstShindo(int, TAlphaColor) override {}
  void UpdateEEWDetails(const TEEWRec&) override {}
  void ResetEEWDetails() override {}
  void UpdatePSWaves(const TPsWavesInfo&) override {}
  void UpdateNTPDisplay(const QString&, const QString&, const QString&) override {}
  void UpdateJmaInfo(const TJmaInfo& info) override {
    std::lock_guard lock(FLock);
    FInfos.push_back(info);
  }
  std::vector<TJmaInfo> Infos() const {
    std::lock_guard lock(FLock);
    return FInfos;
  }

 private:
  mutable std::mutex FLock;
  std::vector<TJmaInfo> FInfos;
};

// The simulator with its scenario's time 0 that many seconds ago, and the program's hosts pointed at it.
std::unique_ptr<TMonitorSimulator> SimulatorSince(const QString& scenarioFile, int secondsAgo) {
  TScenario scenario;
  QString error;
  EXPECT_TRUE(LoadScenarioFile(scenarioFile, scenario, error)) << error.toStdString();
  TSimOptions options;
  options.Epoch = IncMilliSecond(JapanNow(), -secondsAgo * 1000LL);
  auto simulator = TMonitorSimulator::Start(scenario, options, &error);
  EXPECT_TRUE(simulator) << error.toStdString();
  if (simulator) SetHosts(simulator->ClientHosts());
  return simulator;
}

void ServeFor(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(5);
  }
}

TEST(JmaRun, HostileFeedsAndDocumentsAreRefusedOnceAndTheSoundOnesKept) {
  auto simulator = SimulatorSince(QStringLiteral(TREVLIN_SIM_SCENARIOS "/jma-hostile.json"), 90);
  ASSERT_TRUE(simulator);
  QTemporaryDir folder;
  TJmaView view;
  {
    TJmaAccess access(&view, folder.filePath("JmaHistory.sqlite"), std::chrono::milliseconds(300));
    access.Start();
    ServeFor(std::chrono::seconds(6));
    EXPECT_GE(access.FeedRequests(), 3);
    // Each document is asked for once, hostile or not, however often the feed lists it; a flooded feed
    // costs at most a hundred requests a poll.
    const std::int64_t documents = access.DocumentRequests();
    EXPECT_LE(documents, access.FeedRequests() * JmaDocumentsPerPoll);
  }
  SetHosts({});
  // The sound documents of the event are kept: among them the hypocentre, and the cancellation at the end.
  const std::vector<TJmaInfo> infos = view.Infos();
  ASSERT_FALSE(infos.empty());
  QStringList urls;
  for (const TJmaInfo& info : infos) {
    EXPECT_FALSE(urls.contains(info.Document.Url)) << info.Document.Url.toStdString();
    urls << info.Document.Url;
  }
  TJmaHistory history(folder.filePath("JmaHistory.sqlite"));
  ASSERT_TRUE(history.IsOpen());
  EXPECT_EQ(history.Events(10).size(), 1);
}

TEST(JmaRun, TheFeedIsAskedConditionallyAndNothingIsFetchedTwice) {
  // Two reports are out at the start, the third comes 6 s later.
  auto simulator = SimulatorSince(ScenarioFolder + "/jma-quick.json", 30);
  ASSERT_TRUE(simulator);
  QTemporaryDir folder;
  TJmaView view;
  std::int64_t documents = 0, feeds = 0, unchanged = 0;
  {
    TJmaAccess access(&view, folder.filePath("JmaHistory.sqlite"), std::chrono::milliseconds(1000));
    access.Start();
    ServeFor(std::chrono::seconds(10));
    documents = access.DocumentRequests();
    feeds = access.FeedRequests();
    unchanged = access.FeedsUnchanged();
  }
  SetHosts({});
  EXPECT_GE(feeds, 8);
  // After the third report the feed no longer changes: the server answers "not modified".
  EXPECT_GE(unchanged, feeds - 4);
  EXPECT_EQ(documents, 3);
  std::vector<TJmaInfo> infos = view.Infos();
  ASSERT_EQ(infos.size(), 3u);
  // The first poll fetches the newest first; the history's event is the same whatever the order.
  EXPECT_EQ(infos[0].Document.Type, TJmaType::VXSE52);
  EXPECT_EQ(infos[1].Document.Type, TJmaType::VXSE51);
  EXPECT_EQ(infos[2].Document.Type, TJmaType::VXSE53);
  for (const TJmaInfo& info : infos) EXPECT_TRUE(info.Fresh);
  // The event grows with each report: the hypocentre, then the intensity, then both from the full report.
  EXPECT_TRUE(infos[0].Event.MaxInt.isEmpty());
  EXPECT_DOUBLE_EQ(infos[0].Event.Magnitude.value_or(0), 5.8);
  EXPECT_FALSE(infos[1].Event.MaxInt.isEmpty());
  EXPECT_EQ(infos[2].Event.MaxInt, infos[1].Event.MaxInt);
  EXPECT_EQ(infos[2].Event.Intensity.isEmpty(), false);
}

}  // namespace
