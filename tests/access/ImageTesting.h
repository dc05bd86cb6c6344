#pragma once
// Shared pieces of the image-thread tests: fixtures, response records, the process-wide queues and
// settings set up and restored per test, the log records written, and a view that keeps copies of
// what it is handed.

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "AccessGlobals.h"
#include "Clock.h"
#include "ColorScale.h"
#include "DateTime.h"
#include "Globals.h"
#include "Grid.h"
#include "Hosts.h"
#include "Log.h"
#include "Records.h"
#include "TrevlinView.h"

inline QByteArray ReadAccessFixture(const QString& name) {
  QFile file(QStringLiteral(TREVLIN_TEST_FIXTURES "/access/") + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline std::unique_ptr<TResponseRec> MakeResponse(TAccessKind kind, TDateTime dateTime, const QByteArray& body,
                                                  TTrevlinIndex trevlinIndex = KIacmap_s) {
  auto response = std::make_unique<TResponseRec>();
  response->AccessKind = kind;
  response->DateTime = dateTime;
  response->TrevlinIndex = trevlinIndex;
  response->Stream = std::make_unique<QByteArray>(body);
  return response;
}

// Serves queued hand-overs until the condition holds; false after five seconds (a failure, not a measure).
inline bool WaitUntil(const std::function<bool()>& condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(2);
  }
  return true;
}

// The process-wide state an image thread touches, fresh for each test and restored after it; the
// log goes to a queue the test can read.
class TAccessScope {
 public:
  TAccessScope() {
    InitGrid();
    CreateColorBlock();
    RequestQueue = new TThreadQueue<TRequestRec>;
    for (auto& queue : ResponseQueue) queue = new TThreadQueue<TResponseRec>;
    CreateLogQueue();
    THosts hosts;
    hosts.Monitor = QStringLiteral("monitor.test");
    SetHosts(hosts);
    Terminating = false;
    EEWActive = false;
    IsDebug = false;
    NextAccessTime = 0;
    RequestTime = 0;
    CurrentTrevlinIndex = KIacmap_s;
    NoiseThreshold = 8;
    MinShindoScale = 35;
    SetLatestEEW({});
    SetCurrentPlace({});
  }
  ~TAccessScope() {
    Terminating = false;
    EEWActive = false;
    IsDebug = false;
    NextAccessTime = 0;
    SetHosts({});
    FreeLogQueue();
    delete RequestQueue;
    RequestQueue = nullptr;
    for (auto& queue : ResponseQueue) {
      delete queue;
      queue = nullptr;
    }
  }
  TAccessScope(const TAccessScope&) = delete;
  TAccessScope& operator=(const TAccessScope&) = delete;

  // The sources (first texts) of the log records written since the last call.
  QStringList LogSources() {
    QStringList sources;
    while (std::unique_ptr<TLogRec> rec = PopQueue(LogQueue.load())) sources << rec->Message1;
    return sources;
  }
  // The requests queued so far, taken off the queue.
  std::vector<TRequestRec> TakeRequests() {
    std::vector<TRequestRec> requests;
    while (std::unique_ptr<TRequestRec> request = PopQueue(RequestQueue)) requests.push_back(*request);
    return requests;
  }
};

// Keeps a copy of every hand-over; safe to read from the test thread while an image thread runs.
class TRecordingView : public TTrevlinView {
 public:
  struct TSpotsCall {
    std::vector<TTrevlinRec> Spots;  // in the order handed over (no averages needed)
    TDateTime DateTime;
    TTrevlinIndex TrevlinIndex;
  };
  struct TShindoCall {
    std::vector<TAreaRec> Areas;  // without their name lists
    std::vector<std::vector<TNameListRec>> NameLists;
    int AreaListCount;
    int Scale;
    TAlphaColor Color;
  };
  struct TEstCall {
    int Scale;
    TAlphaColor Color;
  };

  void UpdateTrevlinSpots(const TSpotList& list, TDateTime dateTime, TTrevlinIndex trevlinIndex) override {
    TSpotsCall call{{}, dateTime, trevlinIndex};
    for (const auto& spot : list) call.Spots.push_back(*spot);
    std::lock_guard lock(FLock);
    SpotsCalls.push_back(std::move(call));
  }
  void ShowSpotDrawTime(std::int64_t) override {
    std::lock_guard lock(FLock);
    ++DrawTimeCalls;
  }
  void UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) override {
    TShindoCall call{{}, {}, areaListCount, scale, color};
    for (const auto& area : areas) {
      call.Areas.push_back({area->Index, area->Code, area->Name, area->APoint, area->Scale, area->Color, nullptr});
      call.NameLists.push_back(area->NameList ? *area->NameList : std::vector<TNameListRec>{});
    }
    std::lock_guard lock(FLock);
    ShindoCalls.push_back(std::move(call));
  }
  void UpdateEstShindo(int scale, TAlphaColor color) override {
    std::lock_guard lock(FLock);
    EstCalls.push_back({scale, color});
  }
  void UpdateEEWDetails(const TEEWRec&) override {}
  void ResetEEWDetails() override {}
  void UpdatePSWaves(const TPsWavesInfo& info) override {
    std::lock_guard lock(FLock);
    PSWavesCalls.push_back(info);
  }
  void UpdateNTPDisplay(const QString&, const QString&, const QString&) override {}
  void UpdateJmaInfo(const TJmaInfo&) override {}

  template <class T>
  T Read(T TRecordingView::*member) const {
    std::lock_guard lock(FLock);
    return this->*member;
  }

  std::vector<TSpotsCall> SpotsCalls;
  int DrawTimeCalls = 0;
  std::vector<TShindoCall> ShindoCalls;
  std::vector<TEstCall> EstCalls;
  std::vector<TPsWavesInfo> PSWavesCalls;

 private:
  mutable std::mutex FLock;
};

// Stations 0..n-1 reading the given pixels, in the given areas (area 0 when not given).
inline TSpotList MakeSpots(const std::vector<TPoint>& scanPoints, const std::vector<int>& areaIndexes = {}) {
  TSpotList list;
  for (size_t i = 0; i < scanPoints.size(); ++i) {
    auto spot = std::make_unique<TTrevlinRec>();
    spot->Index = static_cast<int>(i);
    spot->Name = QStringLiteral("S%1").arg(i);
    spot->ScanPoint = scanPoints[i];
    spot->AreaIndex = i < areaIndexes.size() ? areaIndexes[i] : 0;
    list.push_back(std::move(spot));
  }
  return list;
}

inline TAreaList MakeAreas(int count) {
  TAreaList list;
  for (int i = 0; i < count; ++i) {
    auto area = std::make_unique<TAreaRec>();
    area->Create(i);
    area->Name = QStringLiteral("A%1").arg(i);
    list.push_back(std::move(area));
  }
  return list;
}
