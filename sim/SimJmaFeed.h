#pragma once
// JMA's Atom feed of earthquake and volcano information (高頻度（地震火山）) as JMA writes it: feed
// metadata, then one entry per document, newest first.

#include <QByteArray>
#include <QString>
#include <vector>

#include "Types.h"

struct TSimJmaFeedEntry {
  QString Title;       // the document's Control/Title
  QString Url;         // the document's address, also the entry's id
  TDateTime Sent = 0;  // Japan time (written in UTC, as the document's Control/DateTime)
  QString Content;     // 【Head/Title】Headline
};

// feedUrl: the feed's own address; updated: Japan time of the newest document (or of the start).
QByteArray SimJmaAtomFeed(const QString& feedUrl, TDateTime updated, const std::vector<TSimJmaFeedEntry>& entries);
