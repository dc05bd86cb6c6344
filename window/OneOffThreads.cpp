/*
 * Runs each job on its own std::thread, which logs any exception and then sets a shared atomic
 * flag, so the list can tell finished threads from running ones. Start joins and drops the
 * finished threads before it adds a new one. WaitAll empties the list round by round and joins
 * every thread.
 */
#include "OneOffThreads.h"

#include <QCoreApplication>
#include <QThread>
#include <exception>
#include <utility>

#include "Log.h"
#include "Synchronize.h"

void TOneOffThreads::Start(std::function<void()> job) {
  Prune();
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([job = std::move(job), done] {
    try {
      job();
    } catch (const std::exception& e) {
      AddErrorLog(QStringLiteral("TMainForm.OneOffThread"), e);
    } catch (...) {
      AddErrorLog(QStringLiteral("TMainForm.OneOffThread"), QStringLiteral("unknown exception"));
    }
    done->store(true);
  });
  FThreads.push_back({std::move(thread), std::move(done)});
}

void TOneOffThreads::Prune() {
  for (auto it = FThreads.begin(); it != FThreads.end();) {
    if (it->Done->load()) {
      it->Thread.join();
      it = FThreads.erase(it);
    } else {
      ++it;
    }
  }
}

void TOneOffThreads::WaitAll() {
  const bool serve = QCoreApplication::instance() && IsMainThread();
  // The hand-overs served meanwhile (never the user's input) may start new threads: they join the next
  // round, never the list being walked.
  while (!FThreads.empty()) {
    std::vector<TEntry> round = std::exchange(FThreads, {});
    for (TEntry& entry : round) {
      // On the main thread it polls every 2 ms, serving up to 5 ms of queued events each pass,
      // until the flag is set. Elsewhere it joins at once.
      while (serve && !entry.Done->load()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        QThread::msleep(2);
      }
      entry.Thread.join();
    }
  }
}
