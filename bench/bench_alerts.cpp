// Cost of the alert decision on the hand-over path: from a new warning report entering the alerting view
// to its event reaching the sink (where the window starts the sound), and of the per-second place value.
//   ninja -C <build> bench_alerts && <build>/bench/bench_alerts

#include <benchmark/benchmark.h>

#include <vector>

#include "AlertingView.h"

namespace {

class TSilentView : public TTrevlinView {
 public:
  void UpdateTrevlinSpots(const TSpotList&, TDateTime, TTrevlinIndex) override {}
  void ShowSpotDrawTime(std::int64_t) override {}
  void UpdateShindoList(const TAreaList&, int, int, TAlphaColor) override {}
  void UpdateEstShindo(int, TAlphaColor) override {}
  void UpdateEEWDetails(const TEEWRec&) override {}
  void ResetEEWDetails() override {}
  void UpdatePSWaves(const TPsWavesInfo&) override {}
  void UpdateNTPDisplay(const QString&, const QString&, const QString&) override {}
  void UpdateJmaInfo(const TJmaInfo&) override {}
};

// The reports are made before the timed loop. They cycle through far more ids than the decider
// remembers, so every report opens a new sequence (a new warning each time) and the decider's memory of
// sequences stays at its bound, as with a service that sends a new id every second.
std::vector<TEEWRec> NewWarnings() {
  std::vector<TEEWRec> recs(16 * MaxSequences);
  std::int64_t id = 20261212120000;
  for (TEEWRec& rec : recs) {
    rec.ReportID = QString::number(++id);
    rec.IsAlert = true;
    rec.ReportNo = 1;
    rec.EpicenterName = QStringLiteral("三陸沖");
    rec.Magnitude = 7.9f;
    rec.MaxShindo = QStringLiteral("6強");
  }
  return recs;
}

void NewWarningToSink(benchmark::State& state) {
  TSilentView inner;
  TAlertDecider decider;
  int started = 0;
  TAlertingView view(inner, decider, [&started](const TAlertEvent& e) { started += e.StartSound; });
  const std::vector<TEEWRec> recs = NewWarnings();
  std::size_t next = 0;
  for (auto _ : state) {
    view.UpdateEEWDetails(recs[next]);
    next = (next + 1) % recs.size();
  }
  benchmark::DoNotOptimize(started);
}
BENCHMARK(NewWarningToSink);

void PlaceValueBelowThreshold(benchmark::State& state) {
  TSilentView inner;
  TAlertDecider decider;
  TAlertingView view(inner, decider, [](const TAlertEvent&) {});
  const TAreaList areas;
  for (auto _ : state) view.UpdateShindoList(areas, 0, 50, 0xFF000000);
}
BENCHMARK(PlaceValueBelowThreshold);

}  // namespace

BENCHMARK_MAIN();
