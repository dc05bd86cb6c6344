#pragma once
// One earthquake as its JMA documents tell it, folded from the documents that still count.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "JmaRecords.h"
#include "JmaTsunamiLevel.h"
#include "Types.h"

struct TJmaEvent {
  QString EventId;
  QString Status;            // "通常" when any real document came, else the newest document's "訓練" or "試験"
  bool Withdrawn = false;    // every type's newest document is a 取消
  TDateTime OriginTime = 0;  // 0 while only the intensity report is known
  QString OriginTimeText;
  QString Region;  // 震央地名
  QString RegionCode;
  std::optional<double> Latitude, Longitude, DepthKm, Magnitude;
  QString MagnitudeText;
  QString MaxInt;  // JMA's code or ""
  TDateTime FirstReportTime = 0;
  TDateTime LastReportTime = 0;
  QString LastTitle;              // Control/Title of the newest document
  QStringList TsunamiCategories;  // in force, most severe first, without "：発表"
  TJmaTsunamiLevel TsunamiLevel = TJmaTsunamiLevel::None;
  TDateTime TsunamiReportTime = 0;  // of the newest tsunami document; 0 without one
  // The details: the newest intensity tree, tsunami forecast items and comments.
  QList<TJmaPref> Intensity;
  QList<TJmaTsunamiItem> Tsunami;
  QStringList Comments;

  bool IsReal() const { return Status == QStringLiteral("通常"); }
  // The time the event is listed by: its origin, or its first report while the origin is unknown.
  TDateTime ListTime() const { return OriginTime != 0 ? OriginTime : FirstReportTime; }
};

// Whether a replaces b as the information of one event and type: the larger serial, then the later
// report time, then the later sending time.
bool JmaDocumentSupersedes(const TJmaDocument& a, const TJmaDocument& b);
// The indices of the documents that count: the newest of each type, among the real documents when there
// is any (an exercise never mixes with a real event), else among all.
QList<qsizetype> JmaCurrentDocuments(const QList<TJmaDocument>& docs);
// The event told by the documents of one event id, given in any order, superseded ones included.
TJmaEvent FoldJmaEvent(const QList<TJmaDocument>& docs);
