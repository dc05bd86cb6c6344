#pragma once
// The rules of polling JMA's feed, free of threads and network: when the feed is asked for, which of its
// entries are fetched, and which documents are fresh enough to alert.

#include <QList>
#include <QString>
#include <functional>

#include "JmaRecords.h"
#include "Types.h"

// JMA rewrites the feed each minute; asking about 20 s past it finds the minute's documents listed.
inline constexpr int JmaPollSecond = 20;
// At most this many documents a poll (the long feed lists thousands); the rest wait for the next poll.
inline constexpr int JmaDocumentsPerPoll = 100;
// Entries older than this are never fetched (the history forgets fetched addresses after as long).
inline constexpr TDateTime JmaOldestEntryDays = 14;
// A document issued within this many minutes alerts; older ones fill the history quietly.
inline constexpr int JmaFreshMinutes = 10;
// A document dated this far ahead of the clock is not believed to be fresh.
inline constexpr int JmaFutureToleranceMinutes = 2;

// The next poll after one at lastPoll: the next minute's JmaPollSecond.
TDateTime NextJmaPoll(TDateTime lastPoll);
// The entries to fetch now: earthquake and tsunami types, not fetched before, not too old, newest first,
// each address once, at most JmaDocumentsPerPoll.
QList<TJmaFeedEntry> JmaEntriesToFetch(const TJmaFeed& feed, const std::function<bool(const QString&)>& wasFetched,
                                       TDateTime now);
// Whether a document issued at reportTime is recent enough to alert at now.
bool JmaDocumentIsFresh(TDateTime reportTime, TDateTime now);
