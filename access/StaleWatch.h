#pragma once
// How long the monitor has gone without a fresh second, so that old data never passes for current: a
// host that went down, a network gone, a replay whose folder ran dry. Counted from the newest second's
// arrival, or from the start while none has come yet.

#include "Types.h"

class TStaleWatch {
 public:
  // Data older than this many seconds is stale.
  static constexpr int LimitSeconds = 5;

  // Counting starts (the program's start): a service that never answers goes stale as one that stops.
  void Start(TDateTime now);
  // A fresh second arrived.
  void Fresh(TDateTime now) { Start(now); }
  // The whole seconds without fresh data once beyond the limit, 0 while the data is current (or before
  // the start). A clock set back before the last arrival starts the count again from now.
  int StaleSeconds(TDateTime now);

 private:
  TDateTime FSince = 0;
};
