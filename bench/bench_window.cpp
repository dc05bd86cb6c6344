// The window's per-second work: drawing every station of a scanned image and composing the map, as
// the image thread's hand-over makes the window do once a second, and the warning-time repaint of a
// P/S-wave result (offscreen).

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "AccessGlobals.h"
#include "Application.h"
#include "ColorScale.h"
#include "Folders.h"
#include "Hosts.h"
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
  for (auto _ : state) window.Form->UpdateTrevlinSpots(stations, ShownSecond, KIacmap_s);
  state.counters["stations"] = static_cast<double>(stations.size());
}
BENCHMARK(BM_StationsAndComposition)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CompositionOnly(benchmark::State& state) {
  TBenchWindow window;
  for (auto _ : state) window.Form->UpDateMainImage();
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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
