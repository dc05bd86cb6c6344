#include <gtest/gtest.h>

#include <QJsonArray>
#include <set>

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

  // The clock was set from the simulator's SNTP server; nothing failed.
  const auto ntp = run.Calls("UpdateNTPDisplay");
  ASSERT_FALSE(ntp.empty());
  EXPECT_TRUE(ntp[0]["offset"].toString().startsWith("00.")) << ntp[0]["offset"].toString().toStdString();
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

TEST(HeadlessRun, ServiceDownEndsEveryRequestAsAnError) {
  TProgramFolder folder;
  folder.WriteIni("[Hosts]\r\nMonitor=127.0.0.1:1\r\n");
  const TRun run = folder.Run({}, 8);
  ASSERT_FALSE(run.Crashed) << run.Errors.toStdString();
  ASSERT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(run.Calls("UpdateTrevlinSpots").empty());
  const QJsonObject counters = run.LastCounters();
  EXPECT_GT(counters["error"].toInt(), 0);
  EXPECT_EQ(counters["fetch"].toInt(), 0);
  EXPECT_EQ(counters["retry"].toInt(), 4 * counters["error"].toInt());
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
