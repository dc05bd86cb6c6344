#pragma once
// The base of every acquisition thread: created idle, started by its owner, stopped cooperatively
// (Terminate sets a flag and wakes the thread's wait) and joined before its data goes.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ThreadQueue.h"

// The longest pause of a loop turn.
inline constexpr std::chrono::milliseconds LoopPause{100};

class TThread {
 public:
  TThread() = default;
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  // Stops and joins a thread whose class has no data of its own; one with data ends it earlier, through
  // a TJoinOnDestroy as its last member.
  virtual ~TThread();

  // Runs Execute on a new thread; a second call does nothing.
  void Start();
  // Asks the body to end and wakes its current pause.
  void Terminate();
  // Blocks until the body has ended (nothing when it never started or is the calling thread).
  void WaitFor();
  bool Terminated() const { return FTerminated.load(); }
  // True once the body has returned.
  bool Finished() const { return FFinished.load(); }

 protected:
  virtual void Execute() = 0;
  // Terminated() or the process-wide Terminating.
  bool ShouldStop() const;

  // The loop's pause: up to the limit, ending early when the queue gets an item or at Terminate.
  template <class T>
  void Pause(TThreadQueue<T>* queue, std::chrono::milliseconds limit = LoopPause) {
    if (!queue) {
      Sleep(limit);
      return;
    }
    SetWaitedQueue(queue, [](void* q) { static_cast<TThreadQueue<T>*>(q)->Wake(); });
    if (!ShouldStop()) queue->WaitForItem(limit);
    SetWaitedQueue(nullptr, nullptr);
  }

  // Sleeps up to the limit; ends early at Terminate.
  void Sleep(std::chrono::milliseconds limit);

 private:
  using TWakeCall = void (*)(void*);
  void SetWaitedQueue(void* queue, TWakeCall wake);
  void Run();

  std::thread FThread;
  std::atomic<bool> FStarted{false};
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFinished{false};
  std::mutex FWakeLock;
  std::condition_variable FWake;
  void* FWaitedQueue = nullptr;  // guarded by FWakeLock
  TWakeCall FWakeQueue = nullptr;
};

// Ends a thread before the members of its class go. A thread class with data declares one as its last
// member: members are destroyed in reverse order, so the thread has stopped and been joined before any
// member it may use is destroyed (the base's destructor would come too late for them).
class TJoinOnDestroy {
 public:
  explicit TJoinOnDestroy(TThread& thread) : FThread(thread) {}
  TJoinOnDestroy(const TJoinOnDestroy&) = delete;
  TJoinOnDestroy& operator=(const TJoinOnDestroy&) = delete;
  ~TJoinOnDestroy() {
    FThread.Terminate();
    FThread.WaitFor();
  }

 private:
  TThread& FThread;
};
