/*
 * Defines the acquisition's process-wide queues, counters, frame-clock times and settings mirrors,
 * each starting at null, zero or its listed default. The latest report, the user's place and the
 * last monitor failure are each held in a TGuarded value; every getter returns its value by value
 * and every setter replaces it whole.
 */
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

// Nearest goes through its own DetachedCopy, so no part of the returned place shares text with the
// source.
TPlace DetachedCopy(const TPlace& place) { return {place.Point, place.GridPoint, DetachedCopy(place.Nearest)}; }

namespace {
TGuarded<TEEWRec> LatestEEWValue;
TGuarded<TPlace> PlaceValue;
TGuarded<QString> MonitorFailureValue;
}  // namespace

TEEWRec LatestEEW() { return LatestEEWValue.Get(); }
void SetLatestEEW(const TEEWRec& rec) { LatestEEWValue.Set(rec); }
QString LastMonitorFailure() { return MonitorFailureValue.Get(); }
void SetLastMonitorFailure(const QString& failure) { MonitorFailureValue.Set(failure); }
TPlace CurrentPlace() { return PlaceValue.Get(); }
void SetCurrentPlace(const TPlace& place) { PlaceValue.Set(place); }
