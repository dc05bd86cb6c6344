/*
 * Parses the fuzz bytes both as a JMA XML document and as a JMA feed, and aborts through FuzzCheck
 * when a result breaks a rule that later code relies on. A refused document or feed must carry an
 * error text and nothing half-parsed. An accepted document must keep its status, info type, event
 * id, serial, hypocentre, tsunami heights and every level of its intensity tree in range, and its
 * JSON trace line must parse back with the same event id. An accepted feed must stay under the
 * cap, and its entries must have unique web addresses and types taken from their titles.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>

#include "FuzzTargets.h"
#include "JmaDocumentParser.h"
#include "JmaFeedParser.h"
#include "JmaInfoJson.h"

namespace {

// A code counts as known when JmaIntensityRank gives it a rank above zero; an empty code means the
// level carries none.
bool IsIntensityOrEmpty(const QString& code) { return code.isEmpty() || JmaIntensityRank(code) > 0; }

// An absent value passes. A present one must be finite, so NaN and infinities fail whatever the
// bounds.
bool InRange(const std::optional<double>& value, double min, double max) {
  return !value || (std::isfinite(*value) && *value >= min && *value <= max);
}

// Walks the document, then each prefecture, area, city and station in turn, so an unknown code at
// any depth fails.
void CheckIntensityTree(const TJmaDocument& doc) {
  FuzzCheck(IsIntensityOrEmpty(doc.MaxInt), "the maximum intensity is a code or empty");
  for (const TJmaPref& pref : doc.Prefs) {
    FuzzCheck(IsIntensityOrEmpty(pref.MaxInt), "a prefecture's intensity is a code or empty");
    for (const TJmaArea& area : pref.Areas) {
      FuzzCheck(IsIntensityOrEmpty(area.MaxInt), "an area's intensity is a code or empty");
      for (const TJmaCity& city : area.Cities) {
        FuzzCheck(IsIntensityOrEmpty(city.MaxInt), "a city's intensity is a code or empty");
        for (const TJmaIntensityPlace& station : city.Stations)
          FuzzCheck(IsIntensityOrEmpty(station.MaxInt), "a station's intensity is a code or empty");
      }
    }
  }
}

void CheckDocument(const QByteArray& bytes) {
  TJmaDocument doc;
  QString error;
  if (!ParseJmaDocument(bytes, doc, error)) {
    FuzzCheck(!error.isEmpty() && doc.Title.isEmpty() && doc.Prefs.isEmpty(), "a refused document is empty");
    return;
  }
  FuzzCheck(doc.Status.isEmpty() || doc.Status == u"通常" || doc.Status == u"訓練" || doc.Status == u"試験",
            "a known status or none");
  FuzzCheck(doc.InfoType.isEmpty() || doc.InfoType == u"発表" || doc.InfoType == u"訂正" || doc.InfoType == u"取消",
            "a known info type or none");
  // An empty event id passes, because the loop then checks nothing.
  for (const QChar c : doc.EventId) FuzzCheck(c >= u'0' && c <= u'9', "an event id of digits");
  FuzzCheck(doc.Serial >= 0, "a serial of 0 or more");
  const TJmaHypocentre& hypocentre = doc.Hypocentre;
  // A place needs both coordinates, so one without the other fails.
  FuzzCheck(hypocentre.Latitude.has_value() == hypocentre.Longitude.has_value(), "latitude and longitude together");
  FuzzCheck(InRange(hypocentre.Latitude, -90, 90) && InRange(hypocentre.Longitude, -180, 180), "on the globe");
  FuzzCheck(InRange(hypocentre.DepthKm, 0, 1000), "a depth between 0 and 1000 km");
  FuzzCheck(InRange(hypocentre.Magnitude, -3, 10), "a finite magnitude");
  // Both tsunami lists go through the one height check.
  for (const auto* items : {&doc.Tsunami, &doc.TsunamiObservations})
    for (const TJmaTsunamiItem& item : *items) FuzzCheck(InRange(item.MaxHeightM, 0, 100), "a tsunami height");
  CheckIntensityTree(doc);

  // The parsed document is turned into the JSON line that the program traces, and that line must
  // survive a round trip through the JSON parser.
  const QByteArray line = JmaInfoJsonLine(doc, QStringLiteral("live"));
  QJsonParseError jsonError;
  const QJsonDocument json = QJsonDocument::fromJson(line, &jsonError);
  FuzzCheck(jsonError.error == QJsonParseError::NoError && json.isObject(), "the trace line is a JSON object");
  FuzzCheck(!line.contains('\n'), "the trace line is one line");
  FuzzCheck(json.object().value(QStringLiteral("eventId")).toString() == doc.EventId, "the event id travels intact");
}

void CheckFeed(const QByteArray& bytes) {
  TJmaFeed feed;
  QString error;
  if (!ParseJmaFeed(bytes, feed, error)) {
    FuzzCheck(!error.isEmpty() && feed.Entries.isEmpty(), "a refused feed is empty");
    return;
  }
  FuzzCheck(feed.Entries.size() <= MaxJmaFeedEntries, "no more entries than the cap");
  QSet<QString> urls;
  for (const TJmaFeedEntry& entry : feed.Entries) {
    FuzzCheck(entry.Url.startsWith(u"http://") || entry.Url.startsWith(u"https://"), "a web address");
    // urls collects every address seen so far, so a second entry with the same address fails.
    FuzzCheck(!urls.contains(entry.Url), "each address once");
    urls.insert(entry.Url);
    FuzzCheck(entry.Type == JmaTypeOfTitle(entry.Title), "the type follows the title");
  }
}

}  // namespace

// The same bytes are tried as a document and as a feed, and each check stands on its own.
void FuzzJmaXml(const QByteArray& bytes) {
  CheckDocument(bytes);
  CheckFeed(bytes);
}
