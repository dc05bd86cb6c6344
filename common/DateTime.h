#pragma once
// TDateTime helpers: day-count doubles encoded, decoded, formatted and compared
// with millisecond resolution; differences are whole, truncated milliseconds or seconds.

#include <QString>
#include <cstdint>

#include "Types.h"

struct TDateTimeParts {
  int Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0, MilliSecond = 0;
};

inline constexpr double MSecsPerDay = 86400000.0;

// False when the parts do not form a valid date and time (years 1..9999).
bool TryEncodeDateTime(const TDateTimeParts& parts, TDateTime& result);
// Zero when the parts are invalid.
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int milliSecond = 0);
TDateTimeParts DecodeDateTime(TDateTime t);

// Milliseconds since 1899-12-30 00:00, rounded to the nearest millisecond.
std::int64_t DateTimeToMilliseconds(TDateTime t);
TDateTime MillisecondsToDateTime(std::int64_t ms);

TDateTime IncMilliSecond(TDateTime t, std::int64_t ms);
// The time with its millisecond field replaced.
TDateTime RecodeMilliSecond(TDateTime t, int milliSecond);
// The time with seconds and milliseconds set to zero.
TDateTime StartOfMinute(TDateTime t);
int MilliSecondOf(TDateTime t);

// Whole milliseconds / seconds between two times: the absolute difference, truncated.
std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b);
std::int64_t SecondsBetween(TDateTime a, TDateTime b);

// Patterns: yyyy, mm (month), dd, hh (00-23), nn (minute), ss, zzz; "/" and ":" print as themselves,
// every other character is literal. Examples: "yyyy/mm/dd hh:nn:ss-", "yyyymmddhhnnss", "hh:nn:ss".
QString FormatDateTime(const QString& pattern, TDateTime t);
// "yyyy-mm-dd hh:nn:ss": a moment as the window and the trace lines show it.
QString ClockText(TDateTime t);
