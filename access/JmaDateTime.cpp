#include "JmaDateTime.h"

#include <cstdint>

#include "DateTime.h"

namespace {

constexpr int FirstYear = 1900;
constexpr int LastYear = 2199;
constexpr int MaxZoneHours = 14;
constexpr std::int64_t JapanZoneMinutes = 9 * 60;

// Reads the text left to right; every Take fails once one has failed. Written out rather than as a
// regular expression: the feed has hundreds of times, and this is the poller's hot path.
class TCursor {
 public:
  explicit TCursor(QStringView text) : FText(text) {}

  // Exactly count ASCII digits.
  bool TakeNumber(int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i, ++FPos) {
      if (FPos >= FText.size() || FText[FPos] < u'0' || FText[FPos] > u'9') return false;
      value = value * 10 + (FText[FPos].unicode() - u'0');
    }
    return true;
  }
  bool Take(char16_t c) {
    if (!At(c)) return false;
    ++FPos;
    return true;
  }
  bool At(char16_t c) const { return FPos < FText.size() && FText[FPos] == c; }
  void SkipDigits() {
    while (FPos < FText.size() && FText[FPos] >= u'0' && FText[FPos] <= u'9') ++FPos;
  }
  bool AtEnd() const { return FPos == FText.size(); }

 private:
  QStringView FText;
  qsizetype FPos = 0;
};

// The zone's offset from UTC in minutes: "Z", "+09:00" or "-05:00".
bool TakeZone(TCursor& cursor, int& minutes) {
  minutes = 0;
  if (cursor.Take(u'Z')) return true;
  const int sign = cursor.Take(u'+') ? 1 : cursor.Take(u'-') ? -1 : 0;
  int hours = 0, rest = 0;
  if (sign == 0 || !cursor.TakeNumber(2, hours) || !cursor.Take(u':') || !cursor.TakeNumber(2, rest)) return false;
  if (hours > MaxZoneHours || rest >= 60) return false;
  minutes = sign * (hours * 60 + rest);
  return true;
}

}  // namespace

TDateTime ParseJmaDateTime(const QString& text) {
  TCursor cursor(QStringView(text).trimmed());
  TDateTimeParts parts;
  if (!cursor.TakeNumber(4, parts.Year) || !cursor.Take(u'-') || !cursor.TakeNumber(2, parts.Month) ||
      !cursor.Take(u'-') || !cursor.TakeNumber(2, parts.Day) || !cursor.Take(u'T') ||
      !cursor.TakeNumber(2, parts.Hour) || !cursor.Take(u':') || !cursor.TakeNumber(2, parts.Minute))
    return 0;
  if (cursor.Take(u':')) {
    if (!cursor.TakeNumber(2, parts.Second)) return 0;
    // Fractions of a second are dropped: JMA writes none, and the program counts whole seconds.
    if (cursor.Take(u'.')) {
      int firstDigit = 0;
      if (!cursor.TakeNumber(1, firstDigit)) return 0;
      cursor.SkipDigits();
    }
  }
  int zoneMinutes = 0;
  if (!TakeZone(cursor, zoneMinutes) || !cursor.AtEnd()) return 0;
  if (parts.Year < FirstYear || parts.Year > LastYear) return 0;
  TDateTime written = 0;
  if (!TryEncodeDateTime(parts, written)) return 0;
  // In whole milliseconds, so that a time already in Japan's zone comes back exactly as encoded.
  return MillisecondsToDateTime(DateTimeToMilliseconds(written) + (JapanZoneMinutes - zoneMinutes) * 60000);
}

QString JmaDateTimeText(TDateTime japanTime) {
  if (japanTime == 0) return {};
  return FormatDateTime(QStringLiteral("yyyy-mm-ddThh:nn:ss+09:00"), japanTime);
}
