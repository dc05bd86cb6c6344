// The program with its window (offscreen) against the built-in simulator, followed through --trace:
// the map is painted with the stations every second, the quake's colours rise, the warning comes and
// goes, and the window closes cleanly at the end; and what it is handed over equals the headless run's.

#include <QImage>
#include <algorithm>
#include <future>
#include <map>

#include "ProgramRun.h"

namespace {

TEST(WindowRun, PaintsStationsEverySecondThroughAQuake) {
  TProgramFolder folder;
  folder.WriteIni("[Trevlin]\r\nEEWCaptureEnabled=1\r\nEEWCaptureBase=1\r\n[Hosts]\r\nJmaFeed=\r\n");
  const TRun run = folder.Run({"--trace", "--simulate", ScenarioFolder + "/short-quake.json"}, 46);
  ASSERT_FALSE(run.Crashed) << run.Errors.toStdString();
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();

  const auto repaints = run.Calls("Repaint");
  ASSERT_GE(repaints.size(), 24u);
  int jumps = 0;
  for (std::size_t i = 1; i < repaints.size(); ++i) {
    const int step = Second(repaints[i]) - Second(repaints[i - 1]);
    EXPECT_GE(step, 1) << i;
    jumps += step != 1;  // the clock being set may skip once
  }
  EXPECT_LE(jumps, 1);
  // Each repaint follows its second's access promptly (the figure the window's benchmark reports).
  for (const auto& repaint : repaints) EXPECT_TRUE(repaint.contains("sinceAccessMs"));

  const int quiet = repaints.front()["maxScale"].toInt();
  const int loudest =
      std::max_element(repaints.begin(), repaints.end(),
                       [](const auto& a, const auto& b) { return a["maxScale"].toInt() < b["maxScale"].toInt(); })
          ->value("maxScale")
          .toInt();
  EXPECT_GE(loudest, quiet + 20);
  EXPECT_TRUE(std::any_of(repaints.begin(), repaints.end(), [](const auto& r) { return r["dots"].toInt() > 50; }));

  // The hand-overs reach the window as they reach the headless run.
  const auto reports = run.Calls("UpdateEEWDetails");
  ASSERT_GE(reports.size(), 3u);
  const auto resets = run.Calls("ResetEEWDetails");
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_FALSE(run.Calls("UpdateShindoList").empty());
  EXPECT_FALSE(run.Calls("Counters").empty());
  const auto waves = run.Calls("UpdatePSWaves");
  EXPECT_TRUE(std::any_of(waves.begin(), waves.end(), [](const auto& w) { return w["sRadius"].toInt() > 0; }));

  // The alerts are decided in the window as in the headless run: the warning's first, its end last.
  const auto alerts = run.Calls("Alert");
  ASSERT_GE(alerts.size(), 2u);
  EXPECT_TRUE(alerts.front()["kind"].toString() == "forecast" || alerts.front()["kind"].toString() == "warning");
  EXPECT_EQ(alerts.back()["kind"].toString(), "end");

  // The warning page came up once, with the first report.
  const auto pages = run.Calls("WarningPage");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_GE(pages[0]["atMs"].toDouble(), reports.front()["atMs"].toDouble());

  // One picture of the whole window per second of the warning, in the warning's own folder.
  const QDir captures(QFileInfo(folder.Program()).absolutePath() + "/Capture/" +
                      reports.front()["reportId"].toString());
  const auto pictures = captures.entryList({"*.png"}, QDir::Files);
  const double warningSeconds = (resets[0]["atMs"].toDouble() - reports.front()["atMs"].toDouble()) / 1000;
  EXPECT_GE(pictures.size(), warningSeconds - 2);
  EXPECT_LE(pictures.size(), warningSeconds + 2);
  ASSERT_FALSE(pictures.isEmpty());
  EXPECT_EQ(QImage(captures.filePath(pictures.front())).size(), QSize(360, 640));
  // The window's close saved the settings beside the program, without the simulator's hosts.
  QFile ini(QFileInfo(folder.Program()).absolutePath() + "/TrevlinMobile.ini");
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray text = ini.readAll();
  EXPECT_TRUE(text.contains("[Trevlin]"));
  EXPECT_FALSE(text.contains("127.0.0.1"));
}

// A hand-over's line without what tells one run from another: when it was written and how long it took.
QJsonObject Content(QJsonObject line) {
  for (const char* timing : {"atMs", "latencyMs", "sinceAccessMs"}) line.remove(QLatin1String(timing));
  return line;
}

std::map<QString, QJsonObject> ByKey(const TRun& run, const QString& call, const QString& key) {
  std::map<QString, QJsonObject> lines;
  for (const QJsonObject& line : run.Calls(call)) lines.emplace(line[key].toVariant().toString(), Content(line));
  return lines;
}

// The window and the headless run drive one acquisition: watching the same service at the same time, they
// hand over the same stations for every second both asked for, the same reports and the same alerts.
TEST(WindowRun, HandsOverWhatTheHeadlessRunHandsOver) {
  TSimulatorProcess simulator(ScenarioFolder + "/short-quake.json", 800);
  TProgramFolder headlessFolder, windowFolder;
  PointAt(headlessFolder, simulator);
  PointAt(windowFolder, simulator);
  auto headlessRun = std::async(std::launch::async, [&] { return headlessFolder.Run({}, 46); });
  const TRun window = windowFolder.Run({"--trace"}, 46);
  const TRun headless = headlessRun.get();
  for (const TRun* run : {&headless, &window}) {
    ASSERT_FALSE(run->Crashed) << run->Errors.toStdString();
    ASSERT_EQ(run->ExitCode, 0) << run->Errors.toStdString();
  }

  const auto headlessSpots = ByKey(headless, "UpdateTrevlinSpots", "second");
  const auto windowSpots = ByKey(window, "UpdateTrevlinSpots", "second");
  int common = 0;
  for (const auto& [second, line] : headlessSpots) {
    const auto shown = windowSpots.find(second);
    if (shown == windowSpots.end()) continue;  // the two clocks were set at different moments
    ++common;
    EXPECT_EQ(shown->second, line) << second.toStdString();
  }
  EXPECT_GE(common, 30);

  const auto headlessReports = ByKey(headless, "UpdateEEWDetails", "reportNo");
  ASSERT_GE(headlessReports.size(), 3u);
  // As texts, so that a difference shows what it is.
  const auto texts = [](const std::map<QString, QJsonObject>& lines) {
    std::map<QString, std::string> texts;
    for (const auto& [key, line] : lines) texts[key] = QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString();
    return texts;
  };
  EXPECT_EQ(texts(ByKey(window, "UpdateEEWDetails", "reportNo")), texts(headlessReports));
  EXPECT_EQ(window.Calls("ResetEEWDetails").size(), headless.Calls("ResetEEWDetails").size());
  const auto kinds = [](const TRun& run) {
    std::vector<QString> alerts;
    for (const QJsonObject& alert : run.Calls("Alert")) alerts.push_back(alert["kind"].toString());
    return alerts;
  };
  EXPECT_FALSE(kinds(headless).empty());
  EXPECT_EQ(kinds(window), kinds(headless));
}

}  // namespace
