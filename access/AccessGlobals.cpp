#include "AccessGlobals.h"

#include <mutex>

TThreadQueue<TRequestRec>* RequestQueue = nullptr;
std::array<TThreadQueue<TResponseRec>*, AccessKindCount> ResponseQueue{};

std::atomic<std::int64_t> FetchCount{0}, ErrorCount{0}, RetryCount{0};
std::atomic<std::int64_t> RequestCount{0}, ImageCount{0}, SpotCount{0}, EEWParseCount{0}, EstIntCount{0},
    PSWavesCount{0};

std::atomic<double> NextAccessTime{0}, RequestTime{0};
std::atomic<bool> EEWActive{false};
std::atomic<bool> IsDebug{false};
std::atomic<int> CurrentTrevlinIndex{KIacmap_s}, MinScale{20}, MinShindoScale{35}, NoiseThreshold{8};
std::atomic<TPointF> CurrentPoint{TPointF{139.69f, 35.69f}};
std::atomic<TPoint> CurrentGridPoint{TPoint{}};

namespace {
std::mutex LatestEEWLock;
TEEWRec LatestEEWValue;
std::mutex NearestSpotsLock;
TNearestSpots NearestSpotsValue;
}  // namespace

TEEWRec LatestEEW() {
  std::lock_guard lock(LatestEEWLock);
  return LatestEEWValue;
}

void SetLatestEEW(const TEEWRec& rec) {
  std::lock_guard lock(LatestEEWLock);
  LatestEEWValue = rec;
}

TNearestSpots NearestSpots() {
  std::lock_guard lock(NearestSpotsLock);
  return NearestSpotsValue;
}

void SetNearestSpots(const TNearestSpots& spots) {
  std::lock_guard lock(NearestSpotsLock);
  NearestSpotsValue = spots;
}
