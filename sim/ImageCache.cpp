/*
 * A mutex-guarded list searched linearly. Find moves a hit to the front. Put replaces any existing
 * entry for the key and evicts the oldest entry beyond capacity.
 */
#include "ImageCache.h"

#include <algorithm>

std::optional<QByteArray> TImageCache::Find(const TImageKey& key) {
  std::lock_guard lock(FLock);
  const auto it = std::find_if(FEntries.begin(), FEntries.end(), [&key](const auto& e) { return e.first == key; });
  if (it == FEntries.end()) return std::nullopt;
  // splice keeps the iterator valid, so it can still be read after the move.
  FEntries.splice(FEntries.begin(), FEntries, it);
  return it->second;
}

void TImageCache::Put(const TImageKey& key, const QByteArray& bytes) {
  std::lock_guard lock(FLock);
  const auto it = std::find_if(FEntries.begin(), FEntries.end(), [&key](const auto& e) { return e.first == key; });
  if (it != FEntries.end()) FEntries.erase(it);
  FEntries.emplace_front(key, bytes);
  if (FEntries.size() > FCapacity) FEntries.pop_back();
}
