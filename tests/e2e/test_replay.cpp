#include <gtest/gtest.h>

#include <QDir>
#include <map>
#include <tuple>

#include "ProgramRun.h"

namespace {

using TReportKey = std::pair<QString, int>;
using TStationValues = std::tuple<int, int, qint64>;  // coloured, highest scale, sum of the scales

std::vector<TReportKey> Reports(const TRun& run) {
  std::vector<TReportKey> reports;
  for (const auto& line : run.Calls("UpdateEEWDetails"))
    reports.emplace_back(line["reportId"].toString(), line["reportNo"].toInt());
  return reports;
}

std::map<int, TStationValues> StationsBySecond(const TRun& run) {
  std::map<int, TStationValues> stations;
  for (const auto& line : run.Calls("UpdateTrevlinSpots"))
    stations[Second(line)] = {line["coloured"].toInt(), line["maxScale"].toInt(),
                              static_cast<qint64>(line["scaleSum"].toDouble())};
  return stations;
}

bool EveryLineIs(const TRun& run, const char* mode) {
  return std::all_of(run.Lines.begin(), run.Lines.end(), [mode](const QJsonObject& l) { return l["mode"] == mode; });
}

// Seconds from the first to the last EEW document recorded, both included.
int RecordedSpan(const QString& serviceFolder) {
  const QStringList names = QDir(serviceFolder + "/webservice/hypo/eew").entryList({"*.json"}, QDir::Files, QDir::Name);
  if (names.isEmpty()) return 0;
  // "yyyymmddhhnnss.json" to seconds of the day, as Second does for the lines.
  const auto secondOf = [](const QString& name) {
    return name.mid(8, 2).toInt() * 3600 + name.mid(10, 2).toInt() * 60 + name.mid(12, 2).toInt();
  };
  return secondOf(names.back()) - secondOf(names.front()) + 1;
}

// The quake received live from the simulator is recorded; the recording, played with --replay-dir at
// speed 1 and 4 with no other service, shows the same reports in the same order and the same station
// values second for second.
TEST(Replay, RecordedQuakePlaysAgainAsItWasReceived) {
  TProgramFolder recorder;
  TRun live;
  {
    TSimulatorProcess simulator(ScenarioFolder + "/replay-quake.json", 0);
    PointAt(recorder, simulator);
    live = recorder.Run({}, 18);
  }
  ASSERT_FALSE(live.Crashed) << live.Errors.toStdString();
  ASSERT_EQ(live.ExitCode, 0) << live.Errors.toStdString();
  EXPECT_TRUE(EveryLineIs(live, "live"));
  const std::vector<TReportKey> reports = Reports(live);
  ASSERT_GE(reports.size(), 3u);
  const QString service = recorder.Path() + "/Capture/" + reports.front().first + "/service";
  const int span = RecordedSpan(service);
  ASSERT_GE(span, 12) << service.toStdString();
  const std::map<int, TStationValues> received = StationsBySecond(live);

  for (const int speed : {1, 4}) {
    TProgramFolder player;
    const TRun replay = player.Run({"--replay-dir", service, "--speed", QString::number(speed)}, span / speed + 6);
    ASSERT_FALSE(replay.Crashed) << replay.Errors.toStdString();
    ASSERT_EQ(replay.ExitCode, 0) << replay.Errors.toStdString();
    EXPECT_TRUE(EveryLineIs(replay, "replay")) << speed;
    EXPECT_EQ(Reports(replay), reports) << speed;
    std::size_t common = 0;
    for (const auto& [second, values] : StationsBySecond(replay)) {
      const auto found = received.find(second);
      if (found == received.end()) continue;
      ++common;
      EXPECT_EQ(values, found->second) << "speed " << speed << ", second " << second;
    }
    EXPECT_GE(common * 10, received.size() * 9) << speed;
    // Playing does not record again.
    EXPECT_FALSE(QDir(player.Path() + "/Capture/" + reports.front().first).exists()) << speed;
  }
}

// An empty folder is refused; a partial one with files that are no pictures plays without harm.
TEST(Replay, EmptyAndPartialFolders) {
  TProgramFolder player;
  const QString empty = player.Path() + "/empty";
  ASSERT_TRUE(QDir().mkpath(empty));
  const TRun refused = player.Run({"--replay-dir", empty}, 2);
  EXPECT_EQ(refused.ExitCode, 2);
  EXPECT_TRUE(refused.Errors.contains("holds no file")) << refused.Errors.toStdString();

  const QString partial = player.Path() + "/partial";
  const QString images = partial + "/data/map_img/RealTimeImg/acmap_s/20261212";
  ASSERT_TRUE(QDir().mkpath(images));
  for (int second = 0; second < 4; ++second) {
    QFile file(images + QString("/2026121212000%1.acmap_s.gif").arg(second));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2000, char('a' + second)));  // long enough to be decoded, and no GIF
  }
  const TRun played = player.Run({"--replay-dir", partial, "--speed", "2"}, 4);
  ASSERT_FALSE(played.Crashed) << played.Errors.toStdString();
  EXPECT_EQ(played.ExitCode, 0);
  EXPECT_TRUE(played.Calls("UpdateTrevlinSpots").empty());
  EXPECT_EQ(played.LastCounters()["requestSecond"].toString().left(16), "2026-12-12 12:00");
  EXPECT_TRUE(EveryLineIs(played, "replay"));
}

}  // namespace
