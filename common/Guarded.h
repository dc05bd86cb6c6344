#pragma once
// A value larger than a word that one thread replaces while others read it: every read is a
// consistent copy taken under the lock.

#include <mutex>

template <class T>
class TGuarded {
 public:
  TGuarded() = default;
  explicit TGuarded(T value) : FValue(std::move(value)) {}
  T Get() const {
    std::lock_guard lock(FLock);
    return FValue;
  }
  void Set(const T& value) {
    std::lock_guard lock(FLock);
    FValue = value;
  }

 private:
  mutable std::mutex FLock;
  T FValue{};
};
