/*
 * Merges the tsunami items of all events into one banner state. Withdrawn, expired and
 * below-advisory events are skipped; exercises and tests only set Training. Items of real events
 * are sorted most severe first and reduced to one per region, so each region keeps its most severe
 * level.
 */
#include "JmaTsunamiState.h"

#include <algorithm>

namespace {

TJmaTsunamiLevel LevelOf(const TJmaTsunamiItem& item) { return JmaTsunamiLevelOfCode(item.CategoryCode); }

// A region is keyed by its code, or by its name when the code is empty.
QString RegionOf(const TJmaTsunamiItem& item) { return item.AreaCode.isEmpty() ? item.AreaName : item.AreaCode; }

}  // namespace

TJmaTsunamiState JmaTsunamiInForce(const QList<TJmaEvent>& events, TDateTime now) {
  TJmaTsunamiState state;
  QList<TJmaTsunamiItem> items;
  for (const TJmaEvent& event : events) {
    if (event.Withdrawn || !JmaTsunamiLevelInForce(event.TsunamiLevel)) continue;
    // Warnings end with a lifting document; should we miss it, the banner must not stay up for ever.
    if (now - event.TsunamiReportTime > JmaTsunamiExpiryDays) continue;
    if (!event.IsReal()) {
      state.Training = true;
      continue;
    }
    state.EventIds.append(event.EventId);
    for (const TJmaTsunamiItem& item : event.Tsunami)
      if (JmaTsunamiLevelInForce(LevelOf(item))) items.append(item);
  }
  // Stable, so among equal levels the earlier event's item for a region wins the deduplication.
  std::stable_sort(items.begin(), items.end(),
                   [](const TJmaTsunamiItem& a, const TJmaTsunamiItem& b) { return LevelOf(a) > LevelOf(b); });
  QStringList regions;
  for (const TJmaTsunamiItem& item : items) {
    if (regions.contains(RegionOf(item))) continue;
    regions.append(RegionOf(item));
    state.Items.append(item);
  }
  // The first item is the most severe after the sort; with no items Level stays None.
  if (!state.Items.isEmpty()) state.Level = LevelOf(state.Items.first());
  return state;
}
