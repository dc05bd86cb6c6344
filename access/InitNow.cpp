#include "InitNow.h"

#include <exception>

#include "AccessGlobals.h"
#include "ColorScale.h"
#include "EventRecorder.h"
#include "Folders.h"
#include "Globals.h"
#include "Grid.h"
#include "Log.h"
#include "Synchronize.h"
#include "TravelTime.h"

std::array<std::unique_ptr<THTTPAccess>, HTTPWorkerCount> HTTPWorkers;
std::unique_ptr<TNTPClient> NTPClientThread;

void InitNow(TTrevlinView* view) {
  try {
    CreateLogQueue();
    InitGrid();
    CreateColorBlock();
    // The queues exist before any worker: a worker polls the request queue from its first moment.
    RequestQueue = new TThreadQueue<TRequestRec>();
    for (auto& queue : ResponseQueue) queue = new TThreadQueue<TResponseRec>();
    CreateEventRecorder(CaptureFolder());
    for (auto& worker : HTTPWorkers) {
      worker = std::make_unique<THTTPAccess>();
      worker->Start();
    }
    NTPClientThread = std::make_unique<TNTPClient>(view);
    NTPClientThread->Start();
    LoadTravelTimeTable();
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("InitNow"), e);
  }
}

void FinalNow() {
  try {
    std::vector<TThread*> threads{NTPClientThread.get()};
    for (auto& worker : HTTPWorkers) threads.push_back(worker.get());
    WaitForThreads(threads);
    NTPClientThread.reset();
    for (auto& worker : HTTPWorkers) worker.reset();
    FreeEventRecorder();  // after the workers that offer it their bodies; writes what is queued
    delete RequestQueue;  // frees every pending request
    RequestQueue = nullptr;
    for (auto& queue : ResponseQueue) {
      delete queue;  // frees every pending response and its stream
      queue = nullptr;
    }
    FreeLogQueue();
    FreeColorBlock();
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("FinalNow"), e);
  }
}
