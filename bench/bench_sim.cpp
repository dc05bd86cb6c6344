// Speed of the simulated service: drawing and encoding one second's pictures, whole HTTP requests
// on loopback while every request asks for a second not drawn before, and JMA's side (the documents
// written when a service starts, a feed answer).
//   ninja -C <build> bench_sim && <build>/bench/bench_sim

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QUrlQuery>
#include <atomic>
#include <thread>
#include <vector>

#include "Clock.h"
#include "DateTime.h"
#include "GifEncoder.h"
#include "Http.h"
#include "MonitorSimulator.h"
#include "ServiceImages.h"
#include "SimService.h"

namespace {

const TDateTime Epoch = EncodeDateTime(2026, 12, 12, 12, 0, 0);

const TSimService& Service() {
  static const TSimService service(DefaultScenario(), TSimClock(Epoch, 0, 1.0));
  return service;
}

// Seconds of the default scenario while the shaking and the warning are under way.
TDateTime Shaking(std::int64_t i) { return IncMilliSecond(Epoch, (30 + i % 20) * 1000); }

void BM_RealTimeImage(benchmark::State& state) {
  std::int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Service().RealTimeGif(KIacmap_s, Shaking(i++)));
}
BENCHMARK(BM_RealTimeImage)->Unit(benchmark::kMillisecond);

void BM_GifEncodeOnly(benchmark::State& state) {
  std::vector<int> values;
  TShakingModel model(Service().Scenario(), LoadSimStations());
  model.StationValues(KIjma_s, 35, values);
  const TIndexedImage image = DrawRealTimeImage(KIjma_s, Shaking(5), model.Stations(), values);
  for (auto _ : state) benchmark::DoNotOptimize(EncodeGif(image));
}
BENCHMARK(BM_GifEncodeOnly)->Unit(benchmark::kMillisecond);

void BM_PsWaveImage(benchmark::State& state) {
  std::int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Service().PsWaveGif(Shaking(i++)));
}
BENCHMARK(BM_PsWaveImage)->Unit(benchmark::kMillisecond);

void BM_EstShindoImage(benchmark::State& state) {
  std::int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Service().EstShindoGif(Shaking(i++)));
}
BENCHMARK(BM_EstShindoImage)->Unit(benchmark::kMillisecond);

// Whole requests through the program's own HTTP client: HEAD then GET of a real-time image of a new
// second each time (one drawing per pair thanks to the cache), from two clients at once.
void BM_HttpHeadAndGet(benchmark::State& state) {
  static std::unique_ptr<TMonitorSimulator> sim;
  static std::atomic<std::int64_t> next{0};
  if (state.thread_index() == 0) {
    TSimOptions options;
    const std::int64_t ms = DateTimeToMilliseconds(JapanNow());
    options.Epoch = MillisecondsToDateTime(ms - ms % 1000 - 3600 * 1000LL);
    sim = TMonitorSimulator::Start(DefaultScenario(), options);
  }
  THTTPClient client;
  QByteArray body;
  for (auto _ : state) {
    const TDateTime second = sim->Service().Clock().SecondAt(next++ % 3000);
    const QString path = QStringLiteral("http://127.0.0.1:%1/data/map_img/RealTimeImg/jma_s/%2/%3.jma_s.gif")
                             .arg(sim->HttpPort())
                             .arg(FormatDateTime(QStringLiteral("yyyymmdd"), second),
                                  FormatDateTime(QStringLiteral("yyyymmddhhnnss"), second));
    if (client.Head(path).StatusCode != 200 || client.Get(path, body, MonitorImageMaxBytes).StatusCode != 200)
      state.SkipWithError("request failed");
  }
  state.SetItemsProcessed(state.iterations() * 2);
  if (state.thread_index() == 0) sim.reset();
}
BENCHMARK(BM_HttpHeadAndGet)->Threads(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// A service starts: the shaking model, and with JMA's documents (argument 1) their intensities and text.
void BM_ServiceStart(benchmark::State& state) {
  TScenario scenario = DefaultScenario();
  for (TScenarioQuake& quake : scenario.Quakes) quake.Jma.Enabled = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(TSimService(scenario, TSimClock(Epoch, 0, 1.0)).Jma().Publications());
}
BENCHMARK(BM_ServiceStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_JmaFeedAnswer(benchmark::State& state) {
  const TRequestHeaders headers{QStringLiteral("127.0.0.1:8080"), {}};
  for (auto _ : state)
    benchmark::DoNotOptimize(Service().Answer(QStringLiteral("/jma/eqvol_l.xml"), QUrlQuery(), headers));
}
BENCHMARK(BM_JmaFeedAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
