#include "AccessGlobals.h"

#include "Guarded.h"

TThreadQueue<TRequestRec>* RequestQueue = nullptr;
std::array<TThreadQueue<TResponseRec>*, AccessKindCount> ResponseQueue{};

std::atomic<std::int64_t> FetchCount{0}, ErrorCount{0}, RetryCount{0};
std::atomic<std::int64_t> RequestCount{0}, ImageCount{0}, SpotCount{0}, EEWParseCount{0}, EstIntCount{0},
    PSWavesCount{0};

std::atomic<double> NextAccessTime{0}, RequestTime{0};
std::atomic<std::uint64_t> RequestTimeline{0};
std::atomic<bool> EEWActive{false};
std::atomic<bool> IsDebug{false};
std::atomic<int> CurrentTrevlinIndex{KIacmap_s}, MinScale{20}, MinShindoScale{35}, NoiseThreshold{8};
std::atomic<TPointF> CurrentPoint{TPointF{139.69f, 35.69f}};
std::atomic<TPoint> CurrentGridPoint{TPoint{}};

namespace {
TGuarded<TEEWRec> LatestEEWValue;
TGuarded<TNearestSpots> NearestSpotsValue;
}  // namespace

TEEWRec LatestEEW() { return LatestEEWValue.Get(); }
void SetLatestEEW(const TEEWRec& rec) { LatestEEWValue.Set(rec); }
TNearestSpots NearestSpots() { return NearestSpotsValue.Get(); }
void SetNearestSpots(const TNearestSpots& spots) { NearestSpotsValue.Set(spots); }
