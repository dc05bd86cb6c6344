#pragma once
// JMA's earthquake and tsunami information as plain records: what the feed lists and what one document
// says. The parser fills them, the history keeps them, the window shows them; nothing here knows XML.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "Types.h"

// The document types the monitor reads; every other title in the feed (volcano, long-period, ...) is Other.
enum class TJmaType { Other, VXSE51, VXSE52, VXSE53, VXSE61, VTSE41, VTSE51, VTSE52 };

// "VXSE53" for VXSE53, "" for Other.
QString JmaTypeCode(TJmaType type);
// The type of a Control/Title or feed entry title ("震度速報" is VXSE51, "津波情報a" VTSE51, ...).
TJmaType JmaTypeOfTitle(const QString& title);
// An intensity code's order of strength: "" 0, "1" 1 ... "4" 4, "5-" 5, "5+" 6, "6-" 7, "6+" 8, "7" 9;
// any other text 0.
int JmaIntensityRank(const QString& code);

// One entry of the Atom feed.
struct TJmaFeedEntry {
  QString Title;          // = the document's Control/Title
  QString Url;            // the document's address (the entry's link, else its id)
  TDateTime Updated = 0;  // Japan time; 0 when the entry's time could not be read
  TJmaType Type = TJmaType::Other;
};

struct TJmaFeed {
  TDateTime Updated = 0;         // Japan time
  QList<TJmaFeedEntry> Entries;  // in the feed's order (newest first)
};

// One place of the intensity tree: a prefecture, area or city, or a station (whose MaxInt is its Int).
// MaxInt is JMA's code: "1", "2", "3", "4", "5-", "5+", "6-", "6+", "7", or "" when none is given.
struct TJmaIntensityPlace {
  QString Code;
  QString Name;
  QString MaxInt;
  QString Condition;  // "震度５弱以上未入電" where the document says so
};

struct TJmaCity : TJmaIntensityPlace {
  QList<TJmaIntensityPlace> Stations;
};

struct TJmaArea : TJmaIntensityPlace {
  QList<TJmaCity> Cities;
};

struct TJmaPref : TJmaIntensityPlace {
  QList<TJmaArea> Areas;
};

struct TJmaHypocentre {
  bool Present = false;      // the document has an Earthquake element
  QString OriginTimeText;    // as written, e.g. "2016-04-14T21:26:00+09:00"
  TDateTime OriginTime = 0;  // Japan time; 0 when absent or unreadable
  QString Name;              // 震央地名, e.g. "熊本県熊本地方"
  QString Code;
  std::optional<double> Latitude, Longitude;  // absent when unknown or off the globe
  std::optional<double> DepthKm;              // absent when unknown; 0 for "ごく浅い"
  QString DepthText;  // the coordinate's description, e.g. "北緯３２．７度　東経１３０．８度　深さ　１０ｋｍ"
  std::optional<double> Magnitude;  // absent for NaN ("Ｍ不明", "Ｍ８を超える巨大地震")
  QString MagnitudeText;            // "M6.4", or JMA's description converted to ASCII digits and M ("M不明")
};

// One tsunami forecast region of a VTSE41/VTSE51 (or a coastal estimate of a VTSE52), or one tide
// station's observation (VTSE51) or offshore gauge's (VTSE52).
struct TJmaTsunamiItem {
  QString AreaCode;
  QString AreaName;
  QString StationCode;  // the observing station; empty for forecast items
  QString StationName;
  QString CategoryCode;  // "52", "51", "62", "71", ... (empty for observation-only items)
  QString CategoryName;  // as written, e.g. "大津波警報：発表"
  QString LastCategoryCode;
  QString FirstArrivalText;       // ISO time as written, or empty
  TDateTime FirstArrival = 0;     // Japan time; 0 when absent
  QString FirstArrivalCondition;  // e.g. "ただちに津波来襲と予測", "第１波の到達を確認"
  QString MaxHeightText;  // the description, e.g. "５ｍ", "巨大"; without one, the condition ("観測中", "微弱")
  std::optional<double> MaxHeightM;
};

struct TJmaDocument {
  TJmaType Type = TJmaType::Other;
  QString Url;               // where it was fetched from (empty for a document read from a file)
  QString Title;             // Control/Title
  QString HeadTitle;         // Head/Title
  QString Status;            // "通常", "訓練" or "試験"
  QString InfoType;          // "発表", "訂正" or "取消"
  QString EventId;           // 14 digits as written (only digits kept)
  int Serial = 0;            // 0 where the type has none
  QString SentText;          // Control/DateTime as written (UTC)
  TDateTime Sent = 0;        // Japan time
  QString ReportTimeText;    // Head/ReportDateTime as written
  TDateTime ReportTime = 0;  // Japan time
  QString Headline;          // Head/Headline/Text
  TJmaHypocentre Hypocentre;
  QString MaxInt;                  // Body/Intensity/Observation/MaxInt, JMA's code or ""
  QList<TJmaPref> Prefs;           // the intensity tree as the document orders it
  QList<TJmaTsunamiItem> Tsunami;  // forecast items
  QList<TJmaTsunamiItem> TsunamiObservations;
  QStringList Comments;  // forecast, variable and free-form comments, in order
  QString BodyText;      // Body/Text (a cancellation's reason)

  bool IsReal() const { return Status == QStringLiteral("通常"); }
  bool IsCancel() const { return InfoType == QStringLiteral("取消"); }
};
