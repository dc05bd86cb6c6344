/*
 * Builds the EEW JSON bodies the simulated service returns. NoDataDocument fills a fixed template,
 * and ReportDocument appends the fields of a warning one at a time. Both take the request time in
 * the compact timestamp form and carry a hex hash in a "security" object. The helpers quote
 * strings, format flags and hash text. HostileReportId builds a report id meant to test how a
 * client handles paths.
 */
#include "EewDocument.h"

#include <QCryptographicHash>

#include "DateTime.h"

namespace {

// Gives 14 digits, year through second, with no separators.
QString Compact(TDateTime t) { return FormatDateTime(QStringLiteral("yyyymmddhhnnss"), t); }

// A JSON string literal of any text (quotes, back-slashes and control characters escaped).
QString Quoted(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    if (c == u'"' || c == u'\\')
      out += u'\\', out += c;
    else if (c.unicode() < 0x20)
      out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    else
      out += c;
  }
  return out + u'"';
}

QString Literal(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Hashes the UTF-8 bytes and returns lower-case hex: 40 characters for SHA-1, 32 for MD5.
QString HexHash(const QString& text, QCryptographicHash::Algorithm algorithm) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

}  // namespace

QByteArray NoDataDocument(TDateTime requestTime) {
  const QString request = Compact(requestTime);
  // The request time fills %1, and its SHA-1 hash fills %2.
  return QStringLiteral(
             "{\"result\": {\"status\": \"success\", \"message\": \"データがありません\", \"is_auth\": true}, "
             "\"report_time\": \"\", \"region_code\": \"\", \"request_time\": \"%1\", \"region_name\": \"\", "
             "\"longitude\": \"\", \"is_cancel\": \"\", \"depth\": \"\", \"calcintensity\": \"\", \"is_final\": \"\", "
             "\"is_training\": \"\", \"latitude\": \"\", \"origin_time\": \"\", \"security\": {\"realm\": "
             "\"/webservice/hypo/eew/\", \"hash\": \"%2\"}, \"magunitude\": \"\", \"report_num\": \"\", "
             "\"request_hypo_type\": \"eew\", \"report_id\": \"\"}")
      .arg(request, HexHash(request, QCryptographicHash::Sha1))
      .toUtf8();
}

QByteArray ReportDocument(const TWarning& w, TDateTime requestTime) {
  // Every add call starts with a comma, so this opening result object must come first. The field
  // order that follows is fixed.
  QString text = QStringLiteral("{\"result\":{\"status\":\"success\",\"message\": \"\",\"is_auth\":true}");
  const auto add = [&text](const char* name, const QString& value) {
    text += QStringLiteral(",\"%1\":").arg(QLatin1String(name)) + value;
  };
  add("report_time", Quoted(FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), w.ReportTime)));
  add("region_code", Quoted(w.RegionCode));
  add("request_time", Quoted(Compact(requestTime)));
  add("region_name", Quoted(w.RegionName));
  // Coordinates and magnitude are written as quoted strings with one decimal place.
  add("longitude", Quoted(QString::number(w.Longitude, 'f', 1)));
  add("is_cancel", Literal(w.Cancel));
  // Depth 10 becomes "10km".
  add("depth", Quoted(QStringLiteral("%1km").arg(w.Depth)));
  add("calcintensity", Quoted(w.CalcIntensity));
  add("is_final", Literal(w.Final));
  add("is_training", Literal(w.Training));
  add("latitude", Quoted(QString::number(w.Latitude, 'f', 1)));
  add("origin_time", Quoted(Compact(w.OriginTime)));
  // The hash is the MD5 of the report id followed by the report number. For example, id "A" and
  // number 3 hash "A3".
  add("security", QStringLiteral("{\"realm\":\"/webservice/hypo/eew/\",\"hash\":\"%1\"}")
                      .arg(HexHash(w.ReportId + QString::number(w.Number), QCryptographicHash::Md5)));
  add("magunitude", Quoted(QString::number(w.Magnitude, 'f', 1)));
  add("report_num", Quoted(QString::number(w.Number)));
  add("request_hypo_type", Quoted(QStringLiteral("eew")));
  add("report_id", Quoted(w.ReportId));
  add("alertflg", Quoted(w.Alert ? QStringLiteral("警報") : QStringLiteral("予報")));
  // Closes the object with no trailing line break.
  return (text + u'}').toUtf8();
}

QString HostileReportId(const QString& reportId) {
  // Mixes relative path steps, both slash kinds and reserved file-name characters, then appends
  // 600 nines so the id is far too long.
  return QStringLiteral("../..\\..//%1/<>:*?|\"%2").arg(reportId, QString(600, u'9'));
}
