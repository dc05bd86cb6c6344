#pragma once
// The window's short-lived helper threads (legend and address downloads, calculators): each does one
// job, hands its result to the window through the synchronous hand-over and ends. The window joins them
// before it goes, so none outlives it.

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class TOneOffThreads {
 public:
  TOneOffThreads() = default;
  TOneOffThreads(const TOneOffThreads&) = delete;
  TOneOffThreads& operator=(const TOneOffThreads&) = delete;
  ~TOneOffThreads() { WaitAll(); }

  // Runs the job on a thread of its own (user-interface thread only).
  void Start(std::function<void()> job);
  // Joins every thread. On the user-interface thread it serves queued calls meanwhile, so that a thread
  // waiting in a hand-over can finish.
  void WaitAll();

 private:
  struct TEntry {
    std::thread Thread;
    std::shared_ptr<std::atomic<bool>> Done;
  };
  // Joins the threads that have ended.
  void Prune();
  std::vector<TEntry> FThreads;
};
