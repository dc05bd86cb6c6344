// Speed of the colour conversion of one real-time image's stations, and of building the station list.
//   ninja -C <build> bench_tables && <build>/bench/bench_tables

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "ColorScale.h"
#include "EstShindo.h"
#include "SpotList.h"
#include "TravelTime.h"

namespace {

// A small fixed generator, so that every run converts the same colours.
std::uint32_t NextRandom(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

TAlphaColor Nudge(TAlphaColor color, std::uint32_t& state) {
  const auto channel = [&](int shift) {
    const int v = static_cast<int>((color >> shift) & 0xFF) + static_cast<int>(NextRandom(state) % 5) - 2;
    return static_cast<TAlphaColor>(std::clamp(v, 0, 255)) << shift;
  };
  return 0xFF000000 | channel(16) | channel(8) | channel(0);
}

// The pixel colour under every enabled station in a second of shaking: an M6.8 at 10 km under the Noto
// peninsula, values falling off with distance, a little noise, the palette's small colour errors,
// and a few grey and off-scale pixels where labels or neighbours cover a station.
std::vector<TAlphaColor> ShakingImageColours() {
  const TSpotList stations = GetSpotList();
  const TPointF epicenter{137.3f, 37.5f};
  std::vector<TAlphaColor> colours;
  std::uint32_t state = 12345;
  for (const auto& station : stations) {
    const float distance = GetDistanceWithMagnitude(epicenter, 10, 6.8f, station->GeoPoint);
    const float intensity = EstShindoAtDistance(distance, 10, 6.8f, 1.4f) - 0.5f;
    const int noise = static_cast<int>(NextRandom(state) % 7) - 3;
    const int scale = std::clamp(static_cast<int>(std::lround(intensity * 10 + 30)) + noise, 0, 99);
    const std::uint32_t kind = NextRandom(state) % 100;
    if (kind < 2)
      colours.push_back(0xFF808080);
    else if (kind < 4)
      colours.push_back(0xFF000000 | (NextRandom(state) & 0xFFFFFF));
    else
      colours.push_back(Nudge(ScaleColors[scale], state));
  }
  return colours;
}

void BM_ColorToIndexScaleImage(benchmark::State& state) {
  CreateColorBlock();
  const std::vector<TAlphaColor> colours = ShakingImageColours();
  const std::int64_t fullBefore = FullColorSearchCount.load();
  for (auto _ : state) {
    int sum = 0;
    for (const TAlphaColor c : colours) sum += IsGreyColor(c) ? -1 : ColorToIndexScale(c);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["stations"] = static_cast<double>(colours.size());
  state.counters["full searches per image"] =
      static_cast<double>(FullColorSearchCount.load() - fullBefore) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(colours.size()));
}
BENCHMARK(BM_ColorToIndexScaleImage)->Unit(benchmark::kMicrosecond);

void BM_GetSpotListParse(benchmark::State& state) {
  ClearSpotList(MasterSpotList);
  for (auto _ : state) {
    TSpotList list = GetSpotList();
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_GetSpotListParse)->Unit(benchmark::kMicrosecond);

void BM_GetSpotListCopy(benchmark::State& state) {
  MasterSpotList = GetSpotList();
  for (auto _ : state) {
    TSpotList list = GetSpotList();
    benchmark::DoNotOptimize(list.data());
  }
  ClearSpotList(MasterSpotList);
}
BENCHMARK(BM_GetSpotListCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
