#include "JmaDateTime.h"

#include <QRegularExpression>
#include <cstdint>

#include "DateTime.h"

namespace {

constexpr int FirstYear = 1900;
constexpr int LastYear = 2199;
constexpr int MaxZoneHours = 14;

}  // namespace

TDateTime ParseJmaDateTime(const QString& text) {
  // [0-9], not \d: the pattern matches Unicode digits, and full-width ones are no time of JMA's.
  static const QRegularExpression iso(QStringLiteral(
      R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2})(?::([0-9]{2})(?:\.[0-9]{1,9})?)?(Z|([+-])([0-9]{2}):([0-9]{2}))$)"));
  const QRegularExpressionMatch match = iso.match(text.trimmed());
  if (!match.hasMatch()) return 0;
  const auto number = [&](int group) { return match.capturedView(group).toInt(); };
  const TDateTimeParts parts{number(1), number(2), number(3), number(4), number(5), number(6), 0};
  if (parts.Year < FirstYear || parts.Year > LastYear) return 0;
  TDateTime written = 0;
  if (!TryEncodeDateTime(parts, written)) return 0;
  int zoneMinutes = 0;
  if (match.capturedView(7) != u"Z") {
    if (number(9) > MaxZoneHours || number(10) >= 60) return 0;
    zoneMinutes = (number(9) * 60 + number(10)) * (match.capturedView(8) == u"-" ? -1 : 1);
  }
  // In whole milliseconds, so that a time already in Japan's zone comes back exactly as encoded.
  constexpr std::int64_t JapanZoneMinutes = 9 * 60;
  return MillisecondsToDateTime(DateTimeToMilliseconds(written) + (JapanZoneMinutes - zoneMinutes) * 60000);
}

QString JmaDateTimeText(TDateTime japanTime) {
  if (japanTime == 0) return {};
  return FormatDateTime(QStringLiteral("yyyy-mm-ddThh:nn:ss+09:00"), japanTime);
}
