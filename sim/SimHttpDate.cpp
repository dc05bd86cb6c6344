/*
 * Converts Japan times to and from HTTP dates by way of Unix milliseconds in UTC, in the C locale
 * so day and month names stay English.
 */
#include "SimHttpDate.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "SimJmaText.h"

namespace {
const QString Format = QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'");
}  // namespace

QString SimHttpDateText(TDateTime japanTime) {
  return QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(SimUnixMilliseconds(japanTime), QTimeZone::utc()),
                               Format);
}

std::optional<TDateTime> SimParseHttpDate(const QString& text) {
  QDateTime utc = QLocale::c().toDateTime(text.trimmed(), Format);
  if (!utc.isValid()) return std::nullopt;
  // Read the parsed fields as UTC, not local time, before converting.
  utc.setTimeZone(QTimeZone::utc());
  return SimJapanTimeOfUnix(utc.toMSecsSinceEpoch());
}
