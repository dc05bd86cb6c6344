/*
 * Turns JMA values into the program's text, ranking areas with JmaIntensityRank when the event
 * names no region.
 */
#include "JmaText.h"

QString JmaIntensityName(const QString& code) {
  QString name = code;
  name.replace(u'-', QStringLiteral("弱"));
  name.replace(u'+', QStringLiteral("強"));
  return name;
}

QString JmaMagnitudeName(const TJmaEvent& event) {
  if (!event.MagnitudeText.isEmpty()) return event.MagnitudeText;
  return event.Magnitude ? QStringLiteral("M%1").arg(*event.Magnitude, 0, 'f', 1) : QString();
}

QString JmaRegionName(const TJmaEvent& event) {
  if (!event.Region.isEmpty()) return event.Region;
  QString strongest;
  int rank = 0;
  // Only areas are compared, and the strict "greater" keeps the earlier of two equal areas, so
  // with two "6-" areas the first in document order wins.
  for (const TJmaPref& pref : event.Intensity)
    for (const TJmaArea& area : pref.Areas)
      if (JmaIntensityRank(area.MaxInt) > rank) {
        rank = JmaIntensityRank(area.MaxInt);
        strongest = area.Name;
      }
  return strongest;
}
