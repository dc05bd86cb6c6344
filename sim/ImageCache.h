#pragma once
// A small least-recently-used cache of encoded pictures, so that the HEAD and the GET of one file,
// or several clients asking for the same second, cost one drawing and encoding.

#include <QByteArray>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>

struct TImageKey {
  int Route = 0;
  int Variant = 0;
  std::int64_t Second = 0;
  friend bool operator==(const TImageKey&, const TImageKey&) = default;
};

class TImageCache {
 public:
  explicit TImageCache(std::size_t capacity) : FCapacity(capacity) {}
  std::optional<QByteArray> Find(const TImageKey& key);
  void Put(const TImageKey& key, const QByteArray& bytes);

 private:
  std::mutex FLock;
  std::size_t FCapacity;
  std::list<std::pair<TImageKey, QByteArray>> FEntries;  // most recent first
};
