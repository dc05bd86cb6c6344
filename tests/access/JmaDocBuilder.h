/*
 * Builds TJmaDocument values in memory for the event and history tests without parsing any XML.
 * The constructor sets the type and report time, and each chained setter returns the builder so
 * one expression describes one document. The conversion operator copies the document and adds a
 * Url made from its identifying fields. Hypocentre, Intensity and Tsunami fill fixed sample values
 * around the few arguments they take.
 */
#pragma once
// JMA documents made by hand the way the parser fills them, for the tests of the event rules and the
// history: one builder call per document, with only what a test looks at.

#include <QList>
#include <QString>

#include "DateTime.h"
#include "JmaRecords.h"

// The event id every built document carries unless Event sets another, so documents from separate
// builders belong to one event.
inline const QString JmaTestEventId = QStringLiteral("20240101161010");

// Japan time on the day of the made-up earthquake.
inline TDateTime JmaTestTime(int hour, int minute, int second = 0) {
  // Every test time falls on one fixed day.
  return EncodeDateTime(2024, 1, 1, hour, minute, second);
}

struct TJmaTsunamiRow {
  const char* AreaCode;
  const char* CategoryCode;
  const char* CategoryName = "";
};

class TJmaDocBuilder {
 public:
  // Sent starts equal to the report time and changes only through Sent; Serial keeps the
  // TJmaDocument default until Serial is called.
  TJmaDocBuilder(TJmaType type, TDateTime reportTime) {
    FDoc.Type = type;
    FDoc.Title = JmaTypeCode(type);
    FDoc.Status = QStringLiteral("通常");
    FDoc.InfoType = QStringLiteral("発表");
    FDoc.EventId = JmaTestEventId;
    FDoc.ReportTime = reportTime;
    FDoc.Sent = reportTime;
  }
  // Each one-field setter goes through Set so it can be chained.
  TJmaDocBuilder& Event(const QString& eventId) { return Set(FDoc.EventId, eventId); }
  TJmaDocBuilder& Serial(int serial) { return Set(FDoc.Serial, serial); }
  TJmaDocBuilder& Sent(TDateTime sent) { return Set(FDoc.Sent, sent); }
  TJmaDocBuilder& Training() { return Set(FDoc.Status, QStringLiteral("訓練")); }
  TJmaDocBuilder& Correction() { return Set(FDoc.InfoType, QStringLiteral("訂正")); }
  TJmaDocBuilder& Cancel() { return Set(FDoc.InfoType, QStringLiteral("取消")); }
  TJmaDocBuilder& Comment(const QString& text) {
    FDoc.Comments.append(text);
    return *this;
  }
  // Coordinates, region code and origin time are fixed; only the region name, magnitude and depth
  // vary. MagnitudeText uses the shortest form, so 6.5 gives "M6.5" and 7 gives "M7".
  TJmaDocBuilder& Hypocentre(const QString& region, double magnitude, double depthKm = 10) {
    TJmaHypocentre& h = FDoc.Hypocentre;
    h.Present = true;
    h.OriginTime = JmaTestTime(16, 10, 10);
    h.OriginTimeText = QStringLiteral("2024-01-01T16:10:00+09:00");
    h.Name = region;
    h.Code = QStringLiteral("390");
    h.Latitude = 37.5;
    h.Longitude = 137.3;
    h.DepthKm = depthKm;
    h.Magnitude = magnitude;
    h.MagnitudeText = QStringLiteral("M%1").arg(magnitude);
    return *this;
  }
  // The whole tree is one prefecture with areaCount areas, each with a city and a station.
  TJmaDocBuilder& Intensity(const QString& maxInt, int areaCount = 1) {
    // Replaces any earlier tree; every level gets the same maxInt.
    FDoc.MaxInt = maxInt;
    TJmaPref pref;
    pref.Code = QStringLiteral("17");
    pref.Name = QStringLiteral("石川県");
    pref.MaxInt = maxInt;
    for (int i = 0; i < areaCount; ++i) {
      TJmaIntensityPlace station;
      // Area index 3 gives station code "1700003", city code "1720003" and area code "393".
      station.Code = QStringLiteral("17%1").arg(i, 5, 10, QLatin1Char('0'));
      station.Name = QStringLiteral("観測点%1＊").arg(i);
      station.MaxInt = maxInt;
      TJmaCity city;
      city.Code = QStringLiteral("172%1").arg(i, 4, 10, QLatin1Char('0'));
      city.Name = QStringLiteral("市%1").arg(i);
      city.MaxInt = maxInt;
      // Only the first city carries a condition text.
      city.Condition = i == 0 ? QStringLiteral("震度５弱以上未入電") : QString();
      city.Stations.append(station);
      TJmaArea area;
      area.Code = QString::number(390 + i);
      area.Name = QStringLiteral("地域%1").arg(i);
      area.MaxInt = maxInt;
      area.Cities.append(city);
      pref.Areas.append(area);
    }
    FDoc.Prefs = {pref};
    return *this;
  }
  TJmaDocBuilder& Tsunami(const QList<TJmaTsunamiRow>& items) {
    // Replaces any earlier rows rather than adding to them.
    FDoc.Tsunami.clear();
    for (const TJmaTsunamiRow& row : items) {
      TJmaTsunamiItem item;
      item.AreaCode = QString::fromUtf8(row.AreaCode);
      item.AreaName = QStringLiteral("予報区") + item.AreaCode;
      item.CategoryCode = QString::fromUtf8(row.CategoryCode);
      item.CategoryName = QString::fromUtf8(row.CategoryName);
      // Each row arrives at the report time set in the constructor, with a fixed 5 m height.
      item.FirstArrival = FDoc.ReportTime;
      item.FirstArrivalCondition = QStringLiteral("ただちに津波来襲と予測");
      item.MaxHeightText = QStringLiteral("５ｍ");
      item.MaxHeightM = 5;
      FDoc.Tsunami.append(item);
    }
    return *this;
  }
  // A fetched document's address, unique for what the builder was told.
  operator TJmaDocument() const {
    TJmaDocument doc = FDoc;
    // The first arg fills %1 to %3, the next %4 and the last %5 and %6.
    doc.Url =
        QStringLiteral("http://127.0.0.1/%1_%2_%3_%4_%5_%6.xml")
            .arg(FormatDateTime(QStringLiteral("yyyymmddhhnnss"), doc.ReportTime), JmaTypeCode(doc.Type), doc.EventId)
            .arg(doc.Serial)
            .arg(doc.InfoType, doc.Status);
    return doc;
  }

 private:
  // Assigns the value, converting it to the field's type, and returns the builder for chaining.
  template <class T, class V>
  TJmaDocBuilder& Set(T& field, V value) {
    field = value;
    return *this;
  }
  TJmaDocument FDoc;
};
