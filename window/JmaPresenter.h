#pragma once
// What the window shows of JMA's information, as plain texts and colours (no widgets): the history's
// rows, an event's details, its areas on the map, and the tsunami banner.

#include <QColor>
#include <QString>
#include <vector>

#include "AreaLabels.h"
#include "JmaEvent.h"
#include "JmaTsunamiState.h"

inline const QString JmaCredit = QStringLiteral("出典：気象庁");

struct TJmaHistoryRow {
  QString EventId;
  QString Time;        // "2016/04/14 21:26"
  QString Region;      // the epicentre, or the strongest area until it is known
  QString Magnitude;   // "M6.4", "M不明", ""
  QString MaxInt;      // "7", "5弱", "" (none reported yet)
  QColor MaxIntColor;  // its class colour; invalid without one
  QString Mark;        // "津波" while the event has a tsunami advisory or more, "訓練"/"試験", "取消"
};
TJmaHistoryRow JmaHistoryRowOf(const TJmaEvent& event);

// The event as a small HTML text: what, where, how strong, the intensity per area and city, the
// comments, the credit.
QString JmaEventDetailsHtml(const TJmaEvent& event);

// The event on the map: each area in its class colour with its class text, and the fills.
std::vector<TAreaLabel> JmaAreaLabels(const TJmaEvent& event);
std::vector<std::pair<QString, QRgb>> JmaAreaFills(const TJmaEvent& event);

struct TTsunamiBanner {
  bool Shown = false;
  QString Text;  // the level, the first regions, the credit
  QColor Background, Foreground;
};
TTsunamiBanner TsunamiBannerOf(const TJmaTsunamiState& state);
// The regions in force with their category and first arrival, one per line, for the page.
QString TsunamiAreasHtml(const TJmaTsunamiState& state);
