/*
 * A TDateTime is a double counting days since 1899-12-30 00:00, with the time of day as the
 * fraction. Decoding and arithmetic all pass through whole milliseconds: DateTimeToMilliseconds
 * rounds the double, FloorDiv splits the count into days and time of day, and DaysFromCivil and
 * CivilFromDays convert day numbers to dates and back. Encoding checks every part first and yields
 * false or 0 for anything out of range.
 */
#include "DateTime.h"

#include <cmath>
#include <cstdlib>

namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// Days from 0001-01-01 to the date, the proleptic Gregorian way.
constexpr std::int64_t DaysFromCivil(int y, int m, int d) {
  // Howard Hinnant's algorithm, shifted to day 0 = 1970-01-01.
  y -= m <= 2;
  // Years start on 1 March (y was moved back for January and February), so the leap day falls at
  // the year's end. Eras are 400-year blocks of 146097 days, and the floor division keeps negative
  // years in the right era.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // doy counts from 1 March: m = 3, d = 1 gives 0, and m = 1, d = 1 gives (153*10+2)/5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// A compile-time constant, so that times encoded during other files' static initialisation are right.
constexpr std::int64_t DelphiEpochDays = DaysFromCivil(1899, 12, 30);

// Division rounding toward minus infinity, so times before the epoch split correctly: FloorDiv(-7,
// 2) = -4 where plain division gives -3.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

QString Pad(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

}  // namespace

bool TryEncodeDateTime(const TDateTimeParts& p, TDateTime& result) {
  if (p.Year < 1 || p.Year > 9999 || p.Month < 1 || p.Month > 12 || p.Day < 1 || p.Day > DaysInMonth(p.Year, p.Month) ||
      p.Hour < 0 || p.Hour > 23 || p.Minute < 0 || p.Minute > 59 || p.Second < 0 || p.Second > 59 ||
      p.MilliSecond < 0 || p.MilliSecond > 999)
    return false;
  // Subtracting the 1899-12-30 day number cancels the base of DaysFromCivil; the time of day
  // becomes a fraction, so 12:00 gives 0.5.
  const std::int64_t days = DaysFromCivil(p.Year, p.Month, p.Day) - DelphiEpochDays;
  const double time = (p.Hour * 3600000.0 + p.Minute * 60000.0 + p.Second * 1000.0 + p.MilliSecond) / MSecsPerDay;
  result = static_cast<double>(days) + time;
  return true;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int milliSecond) {
  TDateTime t = 0;
  return TryEncodeDateTime({year, month, day, hour, minute, second, milliSecond}, t) ? t : 0;
}

std::int64_t DateTimeToMilliseconds(TDateTime t) {
  // Non-finite values and values beyond 1e8 days give 0, that is 1899-12-30 00:00, keeping the
  // product well inside the 64-bit range.
  if (!std::isfinite(t) || std::fabs(t) > 1e8) return 0;
  return std::llround(t * MSecsPerDay);
}

TDateTime MillisecondsToDateTime(std::int64_t ms) {
  const std::int64_t days = FloorDiv(ms, 86400000);
  const std::int64_t rest = ms - days * 86400000;
  return static_cast<double>(days) + static_cast<double>(rest) / MSecsPerDay;
}

TDateTimeParts DecodeDateTime(TDateTime t) {
  const std::int64_t ms = DateTimeToMilliseconds(t);
  // For t = -0.25, ms = -21600000, days = -1 and rest = 64800000, so the result is 1899-12-29
  // 18:00 rather than a negative hour.
  const std::int64_t days = FloorDiv(ms, 86400000);
  std::int64_t rest = ms - days * 86400000;
  TDateTimeParts p;
  CivilFromDays(days + DelphiEpochDays, p.Year, p.Month, p.Day);
  p.Hour = static_cast<int>(rest / 3600000);
  rest %= 3600000;
  p.Minute = static_cast<int>(rest / 60000);
  rest %= 60000;
  p.Second = static_cast<int>(rest / 1000);
  p.MilliSecond = static_cast<int>(rest % 1000);
  return p;
}

TDateTime IncMilliSecond(TDateTime t, std::int64_t ms) {
  return MillisecondsToDateTime(DateTimeToMilliseconds(t) + ms);
}

TDateTime RecodeMilliSecond(TDateTime t, int milliSecond) {
  const std::int64_t ms = DateTimeToMilliseconds(t);
  // Removes the floored millisecond field and adds the new one: ms = 12345 with milliSecond 7
  // gives 12007.
  return MillisecondsToDateTime(ms - (ms - FloorDiv(ms, 1000) * 1000) + milliSecond);
}

TDateTime StartOfMinute(TDateTime t) {
  const std::int64_t ms = DateTimeToMilliseconds(t);
  return MillisecondsToDateTime(FloorDiv(ms, 60000) * 60000);
}

int MilliSecondOf(TDateTime t) {
  const std::int64_t ms = DateTimeToMilliseconds(t);
  return static_cast<int>(ms - FloorDiv(ms, 1000) * 1000);
}

std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b) {
  return std::llabs(DateTimeToMilliseconds(a) - DateTimeToMilliseconds(b));
}

std::int64_t SecondsBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / 1000; }

QString FormatDateTime(const QString& pattern, TDateTime t) {
  const TDateTimeParts p = DecodeDateTime(t);
  QString out;
  out.reserve(pattern.size() + 4);
  // At each position the tokens are tried longest first and consumed whole. A character that
  // starts no token, such as a lone "y" or "m", is copied as it is, so "hh:nn" at 09:05 gives
  // "09:05".
  for (qsizetype i = 0; i < pattern.size();) {
    const QStringView rest = QStringView(pattern).mid(i);
    if (rest.startsWith(u"yyyy")) {
      out += Pad(p.Year, 4);
      i += 4;
    } else if (rest.startsWith(u"zzz")) {
      out += Pad(p.MilliSecond, 3);
      i += 3;
    } else if (rest.startsWith(u"mm")) {
      out += Pad(p.Month, 2);
      i += 2;
    } else if (rest.startsWith(u"dd")) {
      out += Pad(p.Day, 2);
      i += 2;
    } else if (rest.startsWith(u"hh")) {
      out += Pad(p.Hour, 2);
      i += 2;
    } else if (rest.startsWith(u"nn")) {
      out += Pad(p.Minute, 2);
      i += 2;
    } else if (rest.startsWith(u"ss")) {
      out += Pad(p.Second, 2);
      i += 2;
    } else {
      out += pattern[i];
      ++i;
    }
  }
  return out;
}

QString ClockText(TDateTime t) { return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), t); }
