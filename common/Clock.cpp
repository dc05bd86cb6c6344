/*
 * Reads the system clock as milliseconds since the Unix epoch and converts it to a day count in
 * Japan time; AdjustedNow adds the shared offset.
 */
#include "Clock.h"

#include <chrono>

#include "DateTime.h"

std::atomic<double> ClockOffset{0.0};
std::atomic<bool> ClockSynced{false};

namespace {
// 1970-01-01 as a day count since 1899-12-30.
constexpr double UnixEpochDays = 25569.0;
}  // namespace

TDateTime JapanNow() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // For ms = 0 this gives 25569 + 0.375, which is 09:00 on 1970-01-01 in Japan.
  return UnixEpochDays + static_cast<double>(ms) / MSecsPerDay + JapanUtcOffsetDays;
}

TDateTime AdjustedNow() { return JapanNow() + ClockOffset.load(std::memory_order_relaxed); }
