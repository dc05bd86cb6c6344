// One second of the image threads measured on the real service's images: a real-time frame (decode,
// scan of every station, sort, area aggregation, hand-over to a view that does nothing) and the P/S
// analysis of one warning image.
//   ninja -C build bench_frame && QT_QPA_PLATFORM=offscreen build/bench/bench_frame

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <filesystem>

#include "AccessGlobals.h"
#include "AreaList.h"
#include "Bitmap.h"
#include "ColorScale.h"
#include "Grid.h"
#include "MaskArray.h"
#include "PSWavesAccess.h"
#include "PSWavesScan.h"
#include "SpotList.h"
#include "TrevlinAccess.h"

namespace {

class TNoView : public TTrevlinView {
 public:
  void UpdateTrevlinSpots(const TSpotList& list, TDateTime, TTrevlinIndex) override { benchmark::DoNotOptimize(list); }
  void ShowSpotDrawTime(std::int64_t) override {}
  void UpdateShindoList(const TAreaList& areas, int, int, TAlphaColor) override { benchmark::DoNotOptimize(areas); }
  void UpdateEstShindo(int, TAlphaColor) override {}
  void UpdateEEWDetails(const TEEWRec&) override {}
  void ResetEEWDetails() override {}
  void UpdatePSWaves(const TPsWavesInfo& info) override { benchmark::DoNotOptimize(info); }
  void UpdateNTPDisplay(const QString&, const QString&, const QString&) override {}
  void UpdateJmaInfo(const TJmaInfo&) override {}
};

QByteArray Fixture(const char* name) {
  const auto path = std::filesystem::path(__FILE__).parent_path() / "../tests/fixtures/access" / name;
  QFile file(QString::fromStdString(path.string()));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TResponseRec Response(TAccessKind kind, TTrevlinIndex index, const char* fixture) {
  TResponseRec response;
  response.AccessKind = kind;
  response.TrevlinIndex = index;
  response.DateTime = 45175.5;
  response.Stream = std::make_unique<QByteArray>(Fixture(fixture));
  return response;
}

// The intensity image as the followed kind: stations and areas from one scan.
void BM_RealTimeFrameIntensity(benchmark::State& state) {
  TNoView view;
  TTrevlinAccess thread(&view);
  const TResponseRec response = Response(akTrevlin, KIjma_s, "20220318230533.jma_s.gif");
  for (auto _ : state) thread.DoMainTrevlin(response);
}
BENCHMARK(BM_RealTimeFrameIntensity)->Unit(benchmark::kMillisecond);

// The acceleration image followed (with its averages), and the intensity image beside it.
void BM_RealTimeFrameAccelerationAndIntensity(benchmark::State& state) {
  TNoView view;
  TTrevlinAccess thread(&view);
  const TResponseRec acceleration = Response(akTrevlin, KIacmap_s, "20240104122751.acmap_s.gif");
  const TResponseRec intensity = Response(akTrevlin, KIjma_s, "20220318230533.jma_s.gif");
  for (auto _ : state) {
    thread.DoMainTrevlin(acceleration);
    thread.DoRealShindoTrevlin(intensity, false);
  }
}
BENCHMARK(BM_RealTimeFrameAccelerationAndIntensity)->Unit(benchmark::kMillisecond);

void BM_DecodeRealTimeImage(benchmark::State& state) {
  const QByteArray bytes = Fixture("20240104122751.acmap_s.gif");
  for (auto _ : state) benchmark::DoNotOptimize(DecodeBitmap(bytes));
}
BENCHMARK(BM_DecodeRealTimeImage)->Unit(benchmark::kMillisecond);

// Decode, lay onto the grids, find cross and fronts, derive the figures, hand over.
void BM_PSWavesAnalysis(benchmark::State& state) {
  TNoView view;
  TPSWavesAccess thread(&view);
  const TPointF tokyo{139.69f, 35.69f};
  SetCurrentPlace({.Point = tokyo, .GridPoint = GeoToGrid(tokyo)});
  const TResponseRec response = Response(akPSWaves, KIacmap_s, "pswave_during_warning.gif");
  for (auto _ : state) thread.DoPSWaves(response);
}
BENCHMARK(BM_PSWavesAnalysis)->Unit(benchmark::kMillisecond);

// The slowest search: no cross anywhere, so every window of the grid is tried.
void BM_ScanSPEWithoutCross(benchmark::State& state) {
  TPSWavesGrids grids;
  BitmapToByteArray(DecodeBitmap(Fixture("estshindo_during_warning.gif")), MaskArray, grids);
  for (auto _ : state) {
    TPsWavesInfo info;
    ScanSPE(grids, info);
    benchmark::DoNotOptimize(info);
  }
}
BENCHMARK(BM_ScanSPEWithoutCross)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  InitGrid();
  CreateColorBlock();
  LoadMaskArray();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
