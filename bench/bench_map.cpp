// The map view on an offscreen 1600 x 1000 picture with every layer and all 1,109 stations: a frame
// drawn anew (the static layers too), a second's repaint over the warm cache, and one step of zoom or of
// a drag. The steps also report the median and 95th percentile of their single frames, for a drag is
// felt by its slowest frames.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <vector>

#include "MapProjection.h"
#include "MapView.h"
#include "Resources.h"
#include "SpotList.h"

namespace {

const QSize Viewport(1600, 1000);

TSpotList ShakenStations() {
  TSpotList stations = ParseSpotList(GetStringFromResource(QStringLiteral("SpotList")));
  for (std::size_t i = 0; i < stations.size(); ++i) stations[i]->Scale = i % 17 == 0 ? -1 : int(i % 100);
  return stations;
}

// Every layer; the whole country, or about 20 km across Tokyo Bay.
TMapView LoadedView(bool zoomed) {
  TMapView view;
  view.SetViewport(Viewport, 1);
  if (zoomed) view.FrameGridRect(QRectF(GeoToGridF({139.70, 35.70}), GeoToGridF({139.92, 35.52})), 0);
  view.SetStations(ShakenStations(), 0, 4, false);
  view.SetPlace(TPointF{139.70f, 35.69f});
  view.SetEpicentre(TPointF{139.8f, 35.6f});
  view.SetWaves(TPointF{139.8f, 35.6f}, 150, 85);
  view.SetAreaFills({{QStringLiteral("350"), qRgb(255, 40, 0)}, {QStringLiteral("351"), qRgb(255, 200, 0)}});
  view.SetLegend(1);
  return view;
}

void Paint(TMapView& view, QImage& image) {
  QPainter painter(&image);
  view.Draw(painter);
}

// Each iteration's frame timed on its own; the median and 95th percentile as counters in milliseconds.
template <typename Step>
void TimedSteps(benchmark::State& state, Step step) {
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  const auto at = [&](double q) { return frames[std::min(frames.size() - 1, std::size_t(q * frames.size()))]; };
  state.counters["p50_ms"] = at(0.5);
  state.counters["p95_ms"] = at(0.95);
}

// Kanto, as the view of a warning shows it.
TMapView KantoView() {
  TMapView view = LoadedView(false);
  view.FrameGridRect(QRectF(GeoToGridF({138.9, 36.3}), GeoToGridF({140.9, 34.9})), 0);
  return view;
}

// The viewport a thousandth of a pixel wider and back: a new view every frame at the same place (the
// whole country cannot be panned).
void BM_NewFrame(benchmark::State& state) {
  TMapView view = LoadedView(state.range(0) != 0);
  QImage image(Viewport, QImage::Format_ARGB32_Premultiplied);
  double extra = 0.001;
  for (auto _ : state) {
    view.SetViewport(QSizeF(Viewport.width() + extra, Viewport.height()), 1);
    extra = 0.001 - extra;
    Paint(view, image);
  }
}
BENCHMARK(BM_NewFrame)->ArgName("zoomed20km")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RepaintWarmCache(benchmark::State& state) {
  TMapView view = LoadedView(state.range(0) != 0);
  QImage image(Viewport, QImage::Format_ARGB32_Premultiplied);
  Paint(view, image);
  for (auto _ : state) Paint(view, image);
}
BENCHMARK(BM_RepaintWarmCache)->ArgName("zoomed20km")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A wheel step in or out at a point of Kanto.
void BM_ZoomStep(benchmark::State& state) {
  TMapView view = KantoView();
  QImage image(Viewport, QImage::Format_ARGB32_Premultiplied);
  double factor = 1.25;
  TimedSteps(state, [&] {
    view.ZoomAt({700, 450}, factor);
    factor = 1 / factor;
    Paint(view, image);
  });
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

// A drag over Kanto, 40 pixels a frame back and forth.
void BM_PanStep(benchmark::State& state) {
  TMapView view = KantoView();
  QImage image(Viewport, QImage::Format_ARGB32_Premultiplied);
  QPointF delta(40, 25);
  TimedSteps(state, [&] {
    view.PanBy(delta);
    delta = -delta;
    Paint(view, image);
  });
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
