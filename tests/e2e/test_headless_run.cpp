#include <QDirIterator>
#include <map>
#include <set>

#include "HTTPAccess.h"
#include "ProgramRun.h"

namespace {

TEST(HeadlessRun, QuakeAgainstTheMonitorSimulator) {
  TSimulatorProcess simulator(ScenarioFolder + "/short-quake.json", 800);
  TProgramFolder folder;
  PointAt(folder, simulator);
  const TRun run = folder.Run({}, 47);
  ASSERT_FALSE(run.Crashed) << run.Errors.toStdString();
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();

  // Stations coloured every second, one image per second. The only gap is where the clock was set: the
  // requests then jump from two seconds back (unsynchronised) to the present of the simulator's clock.
  const auto spots = run.Calls("UpdateTrevlinSpots");
  ASSERT_GE(spots.size(), 38u);
  int jumps = 0;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    EXPECT_GT(spots[i]["coloured"].toInt(), 1000) << i;
    if (i == 0) continue;
    const int step = Second(spots[i]) - Second(spots[i - 1]);
    EXPECT_GE(step, 1) << i;
    jumps += step != 1;
  }
  EXPECT_LE(jumps, 1);

  // The area list rises with the shaking.
  const auto lists = run.Calls("UpdateShindoList");
  ASSERT_FALSE(lists.empty());
  const int quietTop = lists.front()["top"].toArray()[0].toObject()["scale"].toInt();
  int loudestTop = 0;
  for (const auto& list : lists)
    loudestTop = std::max(loudestTop, list["top"].toArray()[0].toObject()["scale"].toInt());
  EXPECT_GE(loudestTop, quietTop + 20);

  // The warning: each report shown once and in order, the last one final.
  const auto reports = run.Calls("UpdateEEWDetails");
  ASSERT_GE(reports.size(), 3u);
  for (std::size_t i = 1; i < reports.size(); ++i)
    EXPECT_GT(reports[i]["reportNo"].toInt(), reports[i - 1]["reportNo"].toInt());
  EXPECT_EQ(reports.back()["reportNo"].toInt(), 4);
  EXPECT_TRUE(reports.back()["final"].toBool());
  EXPECT_EQ(reports.back()["region"].toString(), QString::fromUtf8("茨城県南部"));

  // P/S figures and the expected intensity at the place while the warning lasts.
  const auto waves = run.Calls("UpdatePSWaves");
  ASSERT_FALSE(waves.empty());
  EXPECT_TRUE(std::any_of(waves.begin(), waves.end(), [](const QJsonObject& w) {
    return w["epicenterScanned"].toBool() && w["sRadius"].toInt() > 0;
  }));
  const auto estimates = run.Calls("UpdateEstShindo");
  ASSERT_FALSE(estimates.empty());
  EXPECT_TRUE(std::any_of(estimates.begin(), estimates.end(),
                          [](const QJsonObject& e) { return e["placeScale"].toInt() > 30; }));

  // The warning ends after the no-data answers, once, after its last report.
  const auto resets = run.Calls("ResetEEWDetails");
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_GT(resets[0]["atMs"].toDouble(), reports.back()["atMs"].toDouble());
  EXPECT_FALSE(run.LastCounters()["eewActive"].toBool());
  // Its alerts: the first one when it started, the end once and last.
  const auto alerts = run.Calls("Alert");
  ASSERT_GE(alerts.size(), 2u);
  EXPECT_TRUE(alerts.front()["kind"] == "forecast" || alerts.front()["kind"] == "warning");
  EXPECT_EQ(alerts.back()["kind"], "end");
  EXPECT_EQ(std::count_if(alerts.begin(), alerts.end(), [](const QJsonObject& a) { return a["kind"] == "end"; }), 1);

  // The clock was set from the simulator's SNTP server; nothing failed.
  const auto ntp = run.Calls("UpdateNTPDisplay");
  ASSERT_FALSE(ntp.empty());
  EXPECT_TRUE(ntp[0]["offset"].toString().startsWith("0.")) << ntp[0]["offset"].toString().toStdString();
  EXPECT_TRUE(run.LastCounters()["clockSynced"].toBool());
  EXPECT_EQ(run.LastCounters()["error"].toInt(), 0);
  EXPECT_GT(run.LastCounters()["fetch"].toInt(), 100);
}

TEST(HeadlessRun, StressScenarioKeepsCountAndLog) {
  TSimulatorProcess simulator(ScenarioFolder + "/short-stress.json", -1500);
  TProgramFolder folder;
  PointAt(folder, simulator);
  const TRun run = folder.Run({}, 25);
  ASSERT_FALSE(run.Crashed) << run.Errors.toStdString();
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  const QJsonObject counters = run.LastCounters();

  // Every request given up is counted once and logged once; each file that never showed up cost four checks.
  const QStringList netErrors = folder.LogLines("NetError.log");
  const auto given = std::count_if(netErrors.begin(), netErrors.end(),
                                   [](const QString& l) { return l.contains("THTTPAccess.AccessNow"); });
  const auto neverFound =
      std::count_if(netErrors.begin(), netErrors.end(), [](const QString& l) { return l.contains("Retry Error: "); });
  EXPECT_GT(given, 0);
  EXPECT_EQ(counters["error"].toInt(), given);
  EXPECT_GE(counters["retry"].toInt(), 4 * neverFound);
  EXPECT_GT(counters["fetch"].toInt(), counters["error"].toInt());

  // Invalid NTP answers leave the clock alone and say so.
  EXPECT_TRUE(std::any_of(netErrors.begin(), netErrors.end(),
                          [](const QString& l) { return l.contains("TNTPClient.DoNow"); }) ||
              counters["clockSynced"].toBool());

  // The warning still came through, each report once.
  const auto reports = run.Calls("UpdateEEWDetails");
  ASSERT_FALSE(reports.empty());
  std::set<std::pair<QString, int>> seen;
  for (const auto& r : reports) EXPECT_TRUE(seen.insert({r["reportId"].toString(), r["reportNo"].toInt()}).second);
  EXPECT_GT(run.Calls("UpdateTrevlinSpots").size(), 10u);
}

// Every file below the folder, relative to it.
QStringList FilesBelow(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  return files;
}

TEST(HeadlessRun, HostileServiceNeitherStopsItNorLeadsItOutOfItsFolder) {
  TSimulatorProcess simulator(TREVLIN_SIM_SCENARIOS "/hostile.json", 0);
  TProgramFolder folder;
  PointAt(folder, simulator);
  // Debug on: the P/S analysis then saves its pictures in folders named after the hostile report ids.
  folder.WriteIni(
      QString(
          "[Trevlin]\r\nIsDebug=1\r\n[Hosts]\r\nMonitor=127.0.0.1:%1\r\nNtp=127.0.0.1\r\nNtpPort=%2\r\nJmaFeed=\r\n")
          .arg(simulator.HttpPort)
          .arg(simulator.NtpPort));
  // Home and temporary folder of its own, to see that it writes nothing there either.
  const QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home.path());
  environment.insert("TMPDIR", home.path());
  environment.insert("XDG_DATA_HOME", home.path() + "/data");
  const TRun run = folder.Run({}, 25, environment);
  ASSERT_FALSE(run.Crashed) << run.Errors.toStdString();
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();

  // It lived: stations every few seconds and a counter line to the end, the warning shown.
  EXPECT_GT(run.Calls("UpdateTrevlinSpots").size(), 10u);
  EXPECT_GE(run.Calls("Counters").size(), 25u);
  EXPECT_FALSE(run.Calls("UpdateEEWDetails").empty());

  // Nothing outside its folder; inside, only names of its own making.
  EXPECT_EQ(FilesBelow(home.path()), QStringList{});
  const QRegularExpression safePath(R"(^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*$)");
  const QStringList files = FilesBelow(folder.Path());
  for (const QString& file : files) EXPECT_TRUE(safePath.match(file).hasMatch()) << file.toStdString();
  EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const QString& f) { return f.startsWith("Capture/"); }))
      << files.join(' ').toStdString();
  // The oversized bodies were refused as failed downloads.
  const QStringList netErrors = folder.LogLines("NetError.log");
  EXPECT_TRUE(
      std::any_of(netErrors.begin(), netErrors.end(), [](const QString& l) { return l.contains("larger than"); }));

  // Every log line is one of its own: stamped now, whatever line breaks the texts carried.
  const QRegularExpression stamp(R"(^20[2-9]\d/\d\d/\d\d \d\d:\d\d:\d\d-\S)");
  for (const QString& file : files) {
    if (!file.endsWith(".log")) continue;
    for (const QString& line : folder.LogLines(qPrintable(file)))
      EXPECT_TRUE(stamp.match(line).hasMatch()) << file.toStdString() << ": " << line.toStdString();
  }
}

TEST(HeadlessRun, ServiceDownEndsEveryRequestAsAnError) {
  TProgramFolder folder;
  folder.WriteIni("[Hosts]\r\nMonitor=127.0.0.1:1\r\nJmaFeed=\r\n");
  const TRun run = folder.Run({}, 8);
  ASSERT_FALSE(run.Crashed) << run.Errors.toStdString();
  ASSERT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(run.Calls("UpdateTrevlinSpots").empty());
  const QJsonObject counters = run.LastCounters();
  EXPECT_GT(counters["error"].toInt(), 0);
  EXPECT_EQ(counters["fetch"].toInt(), 0);
  // Four checks for every request given up; a worker stopped in the middle of its checks has counted
  // up to three more for a request never given up.
  EXPECT_GE(counters["retry"].toInt(), 4 * counters["error"].toInt());
  EXPECT_LE(counters["retry"].toInt(), 4 * counters["error"].toInt() + (ExistenceCheckCount - 1) * HTTPWorkerCount);
  const QStringList netErrors = folder.LogLines("NetError.log");
  ASSERT_FALSE(netErrors.isEmpty());
  EXPECT_TRUE(netErrors[0].contains("THTTPAccess.AccessNow-Retry Error: ") ||
              netErrors[0].contains("THTTPAccess.AccessNow:Retry Error: "))
      << netErrors[0].toStdString();
}

TEST(HeadlessRun, SimulateRunsTheServicesInProcess) {
  TProgramFolder folder;
  const TRun run = folder.Run({"--simulate"}, 8);
  ASSERT_FALSE(run.Crashed) << run.Errors.toStdString();
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_GE(run.Calls("UpdateTrevlinSpots").size(), 4u);
  EXPECT_EQ(run.LastCounters()["error"].toInt(), 0);
}

}  // namespace
