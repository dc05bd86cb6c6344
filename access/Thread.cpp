/*
 * Implements the cooperative thread base. Start launches Run once, Run catches anything Execute
 * throws, and Terminate sets the flag and wakes whatever pause is in progress.
 */
#include "Thread.h"

#include <exception>

#include "Globals.h"
#include "Log.h"

TThread::~TThread() {
  Terminate();
  WaitFor();
}

void TThread::Start() {
  if (FStarted.exchange(true)) return;
  FThread = std::thread([this] { Run(); });
}

void TThread::Run() {
  try {
    Execute();
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TThread.Execute"), e);
  } catch (...) {
    AddErrorLog(QStringLiteral("TThread.Execute"), QStringLiteral("unknown exception"));
  }
  // Set even after an exception, so the Finished loop in WaitForThreads still ends.
  FFinished = true;
}

void TThread::Terminate() {
  FTerminated = true;
  std::lock_guard lock(FWakeLock);
  // Done under FWakeLock, so Pause cannot clear the queue between this check and the wake.
  if (FWaitedQueue && FWakeQueue) FWakeQueue(FWaitedQueue);
  FWake.notify_all();
}

void TThread::WaitFor() {
  // Joining from the thread itself would throw, so in that case it returns at once.
  if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id()) FThread.join();
}

bool TThread::ShouldStop() const { return FTerminated.load() || Terminating.load(); }

void TThread::Sleep(std::chrono::milliseconds limit) {
  std::unique_lock lock(FWakeLock);
  FWake.wait_for(lock, limit, [this] { return FTerminated.load(); });
}

void TThread::SetWaitedQueue(void* queue, TWakeCall wake) {
  std::lock_guard lock(FWakeLock);
  FWaitedQueue = queue;
  FWakeQueue = wake;
}
