#pragma once
// A value larger than a word that one thread replaces while others read it: every read is a
// consistent copy taken under the lock.
//
// The copies share no text with the stored value. Qt's strings share their characters between copies
// and release them inside Qt's own library; a copy that outlived the stored value would be freed on
// another thread with no lock between the two. So T needs a DetachedCopy(const T&) overload (found next
// to T) that copies every string's characters.

#include <QString>
#include <mutex>

inline QString DetachedCopy(const QString& text) { return QString(text.constData(), text.size()); }

template <class T>
class TGuarded {
 public:
  T Get() const {
    std::lock_guard lock(FLock);
    return DetachedCopy(FValue);
  }
  void Set(const T& value) {
    T copy = DetachedCopy(value);
    std::lock_guard lock(FLock);
    std::swap(FValue, copy);
  }

 private:
  mutable std::mutex FLock;
  T FValue{};
};
