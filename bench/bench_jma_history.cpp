// Speed of reading the JMA history's list for the window's page: 1,000 events, each with a report of
// about twenty areas, read back as summaries; and opening such a file, which checks it on the way.
//   ninja -C <build> bench_jma_history && <build>/bench/bench_jma_history

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "DateTime.h"
#include "JmaHistory.h"

namespace {

constexpr int EventCount = 1000;
constexpr int AreasPerEvent = 20;

TJmaDocument Report(int index) {
  const TDateTime origin = EncodeDateTime(2024, 1, 1) + index / 24.0;
  TJmaDocument doc;
  doc.Type = TJmaType::VXSE53;
  doc.Title = QStringLiteral("震源・震度に関する情報");
  doc.Status = QStringLiteral("通常");
  doc.InfoType = QStringLiteral("発表");
  doc.EventId = FormatDateTime(QStringLiteral("yyyymmddhhnnss"), origin);
  doc.Serial = 1;
  doc.Url = QStringLiteral("http://127.0.0.1/%1_0_VXSE53_010000.xml").arg(doc.EventId);
  doc.ReportTime = doc.Sent = origin + 3 / 1440.0;
  doc.Hypocentre.Present = true;
  doc.Hypocentre.OriginTime = origin;
  doc.Hypocentre.Name = QStringLiteral("石川県能登地方");
  doc.Hypocentre.Latitude = 37.5;
  doc.Hypocentre.Longitude = 137.3;
  doc.Hypocentre.DepthKm = 10;
  doc.Hypocentre.Magnitude = 4.5;
  doc.Hypocentre.MagnitudeText = QStringLiteral("M4.5");
  doc.MaxInt = QStringLiteral("4");
  TJmaPref pref;
  pref.Name = QStringLiteral("石川県");
  pref.MaxInt = doc.MaxInt;
  for (int i = 0; i < AreasPerEvent; ++i) {
    TJmaCity city;
    city.Name = QStringLiteral("市%1").arg(i);
    city.MaxInt = QStringLiteral("3");
    city.Stations.append({QStringLiteral("1720%1").arg(i), QStringLiteral("観測点%1").arg(i), city.MaxInt, {}});
    TJmaArea area;
    area.Code = QString::number(390 + i);
    area.Name = QStringLiteral("地域%1").arg(i);
    area.MaxInt = city.MaxInt;
    area.Cities.append(city);
    pref.Areas.append(area);
  }
  doc.Prefs.append(pref);
  return doc;
}

// One history file for every benchmark of the run, filled once.
const QString& HistoryFile() {
  static QTemporaryDir dir;
  static const QString file = [] {
    const QString name = dir.filePath(QStringLiteral("JmaHistory.sqlite"));
    TJmaHistory history(name);
    const QByteArray raw(6000, 'x');
    for (int i = 0; i < EventCount; ++i) history.Add(Report(i), raw);
    return name;
  }();
  return file;
}

void BM_ReadEventList(benchmark::State& state) {
  TJmaHistory history(HistoryFile());
  for (auto _ : state) {
    const QList<TJmaEvent> events = history.Events(EventCount);
    if (events.size() != EventCount) state.SkipWithError("events missing");
    benchmark::DoNotOptimize(events.data());
  }
}
BENCHMARK(BM_ReadEventList)->Unit(benchmark::kMillisecond);

void BM_ReadOneEventWithDetails(benchmark::State& state) {
  TJmaHistory history(HistoryFile());
  const QString id = Report(EventCount / 2).EventId;
  for (auto _ : state) benchmark::DoNotOptimize(history.Event(id));
}
BENCHMARK(BM_ReadOneEventWithDetails)->Unit(benchmark::kMicrosecond);

void BM_Open(benchmark::State& state) {
  HistoryFile();
  for (auto _ : state) {
    TJmaHistory history(HistoryFile());
    if (!history.IsOpen()) state.SkipWithError("not open");
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The SQLite driver is a plugin, found through the application's library paths.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
