/*
 * Turns the simulator's Japan-time TDateTime values and earthquake figures into the text forms
 * JMA's documents use. Unix milliseconds come from shifting by the fixed Japan offset and by the
 * TDateTime day count of the Unix epoch. The UTC stamp subtracts that offset before formatting
 * with a Z, and the Japan stamp formats the time as it is with +09:00. Every display string passes
 * through SimFullWidth, which swaps ASCII digits, the point and the minus for their full-width
 * forms and leaves every other character unchanged.
 */
#include "SimJmaText.h"

#include <cmath>

#include "ColorScale.h"
#include "DateTime.h"
#include "ShakingModel.h"

namespace {
// The day count of 1970-01-01 in TDateTime.
constexpr TDateTime UnixEpoch = 25569.0;
}  // namespace

std::int64_t SimUnixMilliseconds(TDateTime japanTime) {
  return DateTimeToMilliseconds(japanTime) - SimJapanOffsetMs - DateTimeToMilliseconds(UnixEpoch);
}

// Uses the same two terms as SimUnixMilliseconds, added instead of subtracted.
TDateTime SimJapanTimeOfUnix(std::int64_t unixMilliseconds) {
  return MillisecondsToDateTime(unixMilliseconds + SimJapanOffsetMs + DateTimeToMilliseconds(UnixEpoch));
}

QString SimJmaUtcText(TDateTime japanTime) {
  return FormatDateTime(QStringLiteral("yyyy-mm-ddThh:nn:ssZ"), IncMilliSecond(japanTime, -SimJapanOffsetMs));
}

QString SimJmaJapanText(TDateTime japanTime) {
  return FormatDateTime(QStringLiteral("yyyy-mm-ddThh:nn:ss+09:00"), japanTime);
}

QString SimJmaHeadlineTime(TDateTime japanTime) {
  const TDateTimeParts parts = DecodeDateTime(japanTime);
  return SimFullWidth(QStringLiteral("%1日%2時%3分ころ").arg(parts.Day).arg(parts.Hour).arg(parts.Minute));
}

QString SimFullWidth(const QString& text) {
  QString out = text;
  // A digit maps by its distance from '0', so '7' becomes the character seven places above '０'.
  for (QChar& c : out) {
    if (c >= u'0' && c <= u'9')
      c = QChar(u'０' + (c.unicode() - u'0'));
    else if (c == u'.')
      c = u'．';
    else if (c == u'-')
      c = u'－';
  }
  return out;
}

QString SimMagnitudeDescription(double magnitude) {
  return QStringLiteral("Ｍ") + SimFullWidth(QString::number(magnitude, 'f', 1));
}

QString SimCoordinateText(double latitude, double longitude, int depthKm) {
  // Each coordinate always carries a sign and one decimal, so 139.94 gives "+139.9". A depth of 10
  // km gives "-10000/", metres below the surface written as negative, and a depth of zero or less
  // gives "+0/".
  const auto signed1 = [](double value) {
    return (value < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::abs(value), 'f', 1);
  };
  return signed1(latitude) + signed1(longitude) +
         (depthKm <= 0 ? QStringLiteral("+0/") : QStringLiteral("-%1/").arg(depthKm * 1000));
}

QString SimCoordinateDescription(double latitude, double longitude, int depthKm) {
  // A depth of zero or less is written with the words for very shallow instead of a number.
  const QString depth =
      depthKm <= 0 ? QStringLiteral("ごく浅い") : SimFullWidth(QString::number(depthKm)) + QStringLiteral("ｋｍ");
  return QStringLiteral("北緯%1度　東経%2度　深さ　%3")
      .arg(SimFullWidth(QString::number(latitude, 'f', 1)), SimFullWidth(QString::number(longitude, 'f', 1)), depth);
}

QString SimIntensityCode(float intensity) {
  const QString code = ClassTextAscii(IntensityToScale(intensity));
  // Class text "0" means below intensity 1 and comes back empty.
  return code == u"0" ? QString() : code;
}

QString SimIntensityName(const QString& code) {
  // Only the first character is widened, and a trailing '-' or '+' adds 弱 or 強, so "6+" gives 震度６強
  // and "7" gives 震度７.
  QString name = SimFullWidth(code.left(1));
  if (code.endsWith(u'-')) name += u'弱';
  if (code.endsWith(u'+')) name += u'強';
  return QStringLiteral("震度") + name;
}
