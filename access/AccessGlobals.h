#pragma once
// The process-wide values of the acquisition: the queues between the polling threads and the
// download workers, the counters the main loop shows, the frame clock's times, the settings
// mirrors and the two larger records published by copy.

#include <array>
#include <atomic>
#include <cstdint>

#include "Records.h"
#include "ThreadQueue.h"

// Created by InitNow before any thread starts and freed by FinalNow after every thread has ended.
extern TThreadQueue<TRequestRec>* RequestQueue;
extern std::array<TThreadQueue<TResponseRec>*, AccessKindCount> ResponseQueue;

// Download counters (workers).
extern std::atomic<std::int64_t> FetchCount, ErrorCount, RetryCount;
// Requests issued per frame (main loop), images and stations scanned, reports parsed, analyses done.
extern std::atomic<std::int64_t> RequestCount, ImageCount, SpotCount, EEWParseCount, EstIntCount, PSWavesCount;

// The frame clock: the monitor second to ask for, and when to ask for it.
extern std::atomic<double> NextAccessTime, RequestTime;
// The timeline RequestTime belongs to: 0 live, a replay's own number while replaying (see TimeShift.h).
extern std::atomic<std::uint64_t> RequestTimeline;
// A warning is in force (written by the EEW thread only).
extern std::atomic<bool> EEWActive;
// Settings mirrors, written by the user-interface thread.
extern std::atomic<bool> IsDebug;
extern std::atomic<int> CurrentTrevlinIndex, MinScale, MinShindoScale, NoiseThreshold;

// The latest report shown; a consistent copy for any thread.
TEEWRec LatestEEW();
void SetLatestEEW(const TEEWRec& rec);

// Why the last request to the monitor service failed, in the words of the failure (empty once a request
// succeeds again); written by the download workers, read by whoever tells the user.
QString LastMonitorFailure();
void SetLastMonitorFailure(const QString& failure);

// The user's place: its position, its map pixel and the four stations nearest it, always of one place.
struct TPlace {
  TPointF Point{139.69f, 35.69f};
  TPoint GridPoint;
  TNearestSpots Nearest;
};

// A copy that shares no text with the original (see Guarded.h).
TPlace DetachedCopy(const TPlace& place);

// A consistent copy for any thread.
TPlace CurrentPlace();
void SetCurrentPlace(const TPlace& place);
