/*
 * Schedules polls at a fixed second of each minute, picks which feed entries a poll fetches, and
 * judges whether a report time is recent enough to alert.
 */
#include "JmaPolling.h"

#include <QSet>
#include <algorithm>

#include "DateTime.h"

TDateTime NextJmaPoll(TDateTime lastPoll) {
  const TDateTime thisMinute = IncMilliSecond(StartOfMinute(lastPoll), JmaPollSecond * 1000);
  // After 12:00:05 the next poll is 12:00:20; after 12:00:20 itself or anything later in that
  // minute, it is 12:01:20.
  return DateTimeToMilliseconds(thisMinute) > DateTimeToMilliseconds(lastPoll) ? thisMinute
                                                                               : IncMilliSecond(thisMinute, 60'000);
}

QList<TJmaFeedEntry> JmaEntriesToFetch(const TJmaFeed& feed, const std::function<bool(const QString&)>& wasFetched,
                                       TDateTime now) {
  QList<TJmaFeedEntry> entries;
  QSet<QString> seen;
  for (const TJmaFeedEntry& entry : feed.Entries) {
    if (entry.Type == TJmaType::Other || entry.Url.isEmpty() || seen.contains(entry.Url)) continue;
    seen.insert(entry.Url);
    // An entry with no update time (0 or less) is never skipped as old.
    if (entry.Updated > 0 && now - entry.Updated > JmaOldestEntryDays) continue;
    if (!wasFetched(entry.Url)) entries.append(entry);
  }
  // The feed lists the newest first, but nothing obliges a server to.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TJmaFeedEntry& a, const TJmaFeedEntry& b) { return a.Updated > b.Updated; });
  // Cut only after sorting, so the newest entries are the ones kept.
  if (entries.size() > JmaDocumentsPerPoll) entries.resize(JmaDocumentsPerPoll);
  return entries;
}

bool JmaDocumentIsFresh(TDateTime reportTime, TDateTime now) {
  if (reportTime <= 0) return false;
  const std::int64_t ageMs = DateTimeToMilliseconds(now) - DateTimeToMilliseconds(reportTime);
  // Up to ten minutes old or two minutes ahead of now counts as fresh, both ends included.
  return ageMs <= JmaFreshMinutes * 60'000LL && ageMs >= -JmaFutureToleranceMinutes * 60'000LL;
}
