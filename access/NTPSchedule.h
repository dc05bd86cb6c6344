#pragma once
// When the NTP client makes its exchanges: 5 s after start, then 30 s, 180 s and 600 s after each
// previous one, then every 30 minutes, plus one soon after the clock was seen to jump. All times are
// the local clock (JapanNow), not the adjusted one.

#include <array>

#include "Types.h"

inline constexpr std::array<int, 4> NTPIntervals = {30, 180, 600, 1800};
inline constexpr int NTPFirstDelayMs = 5000;
// Exchanges are at least this many whole seconds apart (more than 15).
inline constexpr int NTPMinSpacingSeconds = 15;
// A loop turn takes about 100 ms; a longer gap means the machine slept or the clock was set.
inline constexpr int NTPJumpGapMs = 500;

class TNTPSchedule {
 public:
  explicit TNTPSchedule(TDateTime now);

  // One turn of the loop at Now: true when an exchange is due now; notes a time jump otherwise.
  bool Turn(TDateTime now);
  // After an exchange that ended at Now (successful or not).
  void ExchangeDone(TDateTime now);

 private:
  void SetNextTime(TDateTime now);

  TDateTime FNextTime;
  int FCount = 0;
  TDateTime FLastTimeCheckTime;
  TDateTime FLastNTPTime = 0;
  bool FTimeJumped = false;
};
