// The window's per-second work: drawing every station of a scanned image and composing the map in the
// picture style, as the image thread's hand-over and the repaint make the window do once a second, the
// warning-time repaint of a P/S-wave result, and the JMA page with a full history (offscreen).

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "AccessGlobals.h"
#include "Acquisition.h"
#include "Application.h"
#include "ColorScale.h"
#include "DateTime.h"
#include "Folders.h"
#include "Hosts.h"
#include "JmaHistory.h"
#include "MainForm.h"
#include "SpotList.h"

namespace {

TFormOptions WindowAlone() {
  TFormOptions options;
  options.StartAcquisition = false;
  return options;
}

// Every station of the built-in list with a value, as during a quake: a disc for each.
TSpotList ShakingStations() {
  TSpotList list = GetSpotList();
  int i = 0;
  for (auto& station : list) station->Scale = 20 + (i++ * 7) % 80;
  return list;
}

// The window alone in a program folder of its own, its base map finished.
struct TBenchWindow {
  TBenchWindow() {
    InitFolderFor(Folder.path(), QStringLiteral("TrevlinMobile"));
    SetHosts({});
    Form = std::make_unique<TMainForm>(WindowAlone());
    while (!Form->MapBitmapReady()) QCoreApplication::processEvents();
  }
  ~TBenchWindow() { Form->close(); }
  QTemporaryDir Folder;
  std::unique_ptr<TMainForm> Form;
};

const TDateTime ShownSecond = 46000.5;

void BM_StationsAndComposition(benchmark::State& state) {
  TBenchWindow window;
  const TSpotList stations = ShakingStations();
  for (auto _ : state) {
    window.Form->UpdateTrevlinSpots(stations, ShownSecond, KIacmap_s);
    benchmark::DoNotOptimize(window.Form->FramedBitmap().constBits());
  }
  state.counters["stations"] = static_cast<double>(stations.size());
}
BENCHMARK(BM_StationsAndComposition)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CompositionOnly(benchmark::State& state) {
  TBenchWindow window;
  for (auto _ : state) {
    window.Form->WavesBitmap();  // counts as a change: the next look composes
    benchmark::DoNotOptimize(window.Form->FramedBitmap().constBits());
  }
}
BENCHMARK(BM_CompositionOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A P/S-wave result in the middle of a large warning: both rings reach across most of the map.
TPsWavesInfo LargeWarning() {
  TPsWavesInfo info;
  info.TravelTime = 60;
  info.Epicenter = {330, 250};
  info.EpicenterToCurrPointF = 180;
  info.PDistance = 440;
  info.SDistance = 240;
  info.PRadius = 300;
  info.SRadius = 170;
  return info;
}

// The whole repaint of one P/S-wave hand-over while a warning is live: the texts, the overlay with both
// rings and the epicentre, the map's composition with the stations, and the chart.
void BM_WarningRepaint(benchmark::State& state) {
  TBenchWindow window;
  window.Form->UpdateTrevlinSpots(ShakingStations(), ShownSecond, KIacmap_s);
  EEWActive = true;
  const TPsWavesInfo info = LargeWarning();
  for (auto _ : state) window.Form->UpdatePSWaves(info);
  EEWActive = false;
}
BENCHMARK(BM_WarningRepaint)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(9)->ReportAggregatesOnly(true);

// A thousand earthquakes of twenty areas each, the newest at the end.
void FillHistory(int events) {
  TJmaHistory history(TAcquisition::JmaHistoryFile());
  const TDateTime start = EncodeDateTime(2024, 1, 1);
  for (int i = 0; i < events; ++i) {
    TJmaDocument doc;
    doc.Type = TJmaType::VXSE53;
    doc.Status = QStringLiteral("通常");
    doc.InfoType = QStringLiteral("発表");
    doc.EventId = FormatDateTime(QStringLiteral("yyyymmddhhnnss"), start + i / 24.0);
    doc.Serial = 1;
    doc.ReportTime = doc.Sent = start + i / 24.0;
    doc.Url = QStringLiteral("http://127.0.0.1/%1.xml").arg(doc.EventId);
    doc.Hypocentre.Present = true;
    doc.Hypocentre.OriginTime = doc.ReportTime;
    doc.Hypocentre.Name = QStringLiteral("茨城県南部");
    doc.Hypocentre.Latitude = 36.1;
    doc.Hypocentre.Longitude = 139.9;
    doc.Hypocentre.DepthKm = 10;
    doc.Hypocentre.Magnitude = 4.5;
    doc.MaxInt = QStringLiteral("4");
    TJmaPref pref;
    pref.Code = QStringLiteral("08");
    pref.Name = QStringLiteral("茨城県");
    pref.MaxInt = doc.MaxInt;
    for (int a = 0; a < 20; ++a) {
      TJmaArea area;
      area.Code = QString::number(300 + a);
      area.Name = QStringLiteral("地域%1").arg(a);
      area.MaxInt = a < 3 ? QStringLiteral("4") : QStringLiteral("2");
      pref.Areas.append(area);
    }
    doc.Prefs = {pref};
    history.Add(doc, {});
  }
}

// A new document handed over with a full history: the list, the newest event's details and the map.
void BM_JmaPageWithAThousandEvents(benchmark::State& state) {
  TBenchWindow window;
  FillHistory(1000);
  TJmaInfo info;
  for (auto _ : state) window.Form->UpdateJmaInfo(info);
}
BENCHMARK(BM_JmaPageWithAThousandEvents)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
