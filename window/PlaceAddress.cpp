/*
 * Builds the reverse-geocoding request for a place and turns the service's JSON reply into the
 * text of the address box. The caller fetches the URL and hands the reply text to
 * AddressFromReply, whose optional tells clearing the box apart from leaving it as it is.
 */
#include "PlaceAddress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Hosts.h"

QString AddressLookupURL(TPointF place) {
  const QString host = Hosts().Address;
  if (host.isEmpty()) return {};
  // Two fixed decimals: 139.6917 is sent as "139.69".
  return host + QStringLiteral("/api/json?method=searchByGeoLocation&x=%1&y=%2")
                    .arg(QString::number(place.X, 'f', 2), QString::number(place.Y, 'f', 2));
}

std::optional<QString> AddressFromReply(const QString& reply) {
  if (reply.isEmpty()) return std::nullopt;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) return QString();
  if (!document.isObject()) return std::nullopt;
  // A missing key yields an undefined value, which fails the array test below and clears the box.
  const QJsonValue locations = document.object().value(QStringLiteral("response"))[QStringLiteral("location")];
  if (!locations.isArray() || locations.toArray().isEmpty()) return QString();
  const QJsonObject first = locations.toArray().first().toObject();
  if (!first.contains(QStringLiteral("prefecture"))) return QString();
  // Only the three names the service gives as text are joined; anything else in the reply is not shown.
  const auto text = [&](const char* key) { return first.value(QLatin1String(key)).toString(); };
  QString address;
  if (first.contains(QStringLiteral("city"))) address = text("prefecture") + text("city");
  if (first.contains(QStringLiteral("town"))) address += text("town");
  return address;
}
