#pragma once
// A first-in-first-out list of owned records shared between threads. The lock is held for one
// list operation only; a consumer may also wait a bounded time for the next item.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

template <class T>
class TThreadQueue {
 public:
  void Push(std::unique_ptr<T> item) {
    if (!item) return;
    {
      std::lock_guard lock(FLock);
      FItems.push_back(std::move(item));
    }
    FChanged.notify_one();
  }

  std::unique_ptr<T> Pop() {
    std::lock_guard lock(FLock);
    if (FItems.empty()) return nullptr;
    std::unique_ptr<T> item = std::move(FItems.front());
    FItems.pop_front();
    return item;
  }

  // Waits until an item is queued, Wake is called, or the limit passes; takes nothing.
  void WaitForItem(std::chrono::milliseconds limit) {
    std::unique_lock lock(FLock);
    if (!FItems.empty()) return;
    const auto wakes = FWakes;
    FChanged.wait_for(lock, limit, [&] { return !FItems.empty() || FWakes != wakes; });
  }

  // Ends every current WaitForItem early (used at shutdown).
  void Wake() {
    {
      std::lock_guard lock(FLock);
      ++FWakes;
    }
    FChanged.notify_all();
  }

  std::size_t Count() const {
    std::lock_guard lock(FLock);
    return FItems.size();
  }

  // Frees every queued record without handing it to anyone.
  void Clear() {
    std::deque<std::unique_ptr<T>> dropped;
    {
      std::lock_guard lock(FLock);
      dropped.swap(FItems);
    }
  }

 private:
  mutable std::mutex FLock;
  std::condition_variable FChanged;
  std::deque<std::unique_ptr<T>> FItems;
  unsigned long FWakes = 0;
};

// Appends Item; nothing for a null queue or item.
template <class T>
void PushQueue(TThreadQueue<T>* queue, std::unique_ptr<T> item) {
  if (queue) queue->Push(std::move(item));
}

// The first item, or null when the queue is null or empty.
template <class T>
std::unique_ptr<T> PopQueue(TThreadQueue<T>* queue) {
  return queue ? queue->Pop() : nullptr;
}
