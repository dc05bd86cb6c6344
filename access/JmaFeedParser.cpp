#include "JmaFeedParser.h"

#include <QSet>

#include "JmaDateTime.h"
#include "JmaXmlReader.h"

namespace {

constexpr TJmaXmlLimits FeedLimits{MaxJmaFeedBytes, 20 * MaxJmaFeedEntries};

// The poller downloads what the feed names: nothing but a web address with a host qualifies. Checked by
// hand rather than through QUrl, which costs more than the rest of an entry's reading.
bool IsWebAddress(const QString& text) {
  QStringView rest(text);
  if (rest.startsWith(u"https://"))
    rest = rest.mid(8);
  else if (rest.startsWith(u"http://"))
    rest = rest.mid(7);
  else
    return false;
  if (rest.isEmpty() || rest.front() == u'/') return false;
  for (const QChar c : rest)
    if (c.unicode() <= 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

// An Atom link without rel is the alternate one; JMA marks the document's with its type.
bool IsDocumentLink(const TJmaXmlReader& reader) {
  const QString rel = reader.Attribute("rel");
  const QString type = reader.Attribute("type");
  return (rel.isEmpty() || rel == u"alternate") && (type.isEmpty() || type == u"application/xml");
}

TJmaFeedEntry ReadEntry(TJmaXmlReader& reader) {
  TJmaFeedEntry entry;
  QString id, link;
  while (reader.ReadNextStartElement()) {
    if (reader.NamespaceUri() != QStringView(AtomNamespace)) {
      reader.SkipCurrentElement();
    } else if (reader.Name() == u"title") {
      entry.Title = reader.ReadElementText();
    } else if (reader.Name() == u"id") {
      id = reader.ReadElementText();
    } else if (reader.Name() == u"updated") {
      entry.Updated = ParseJmaDateTime(reader.ReadElementText());
    } else if (reader.Name() == u"link") {
      if (link.isEmpty() && IsDocumentLink(reader)) link = reader.Attribute("href");
      reader.SkipCurrentElement();
    } else {
      reader.SkipCurrentElement();
    }
  }
  entry.Url = link.isEmpty() ? id : link;
  entry.Type = JmaTypeOfTitle(entry.Title);
  return entry;
}

}  // namespace

bool ParseJmaFeed(const QByteArray& xml, TJmaFeed& feed, QString& error) {
  feed = {};
  TJmaXmlReader reader(xml, FeedLimits);
  if (!reader.ReadNextStartElement()) {
    error = reader.Failed() ? reader.Error() : QStringLiteral("not XML");
    return false;
  }
  if (reader.Name() != u"feed") {
    error = QStringLiteral("no feed");
    return false;
  }
  if (reader.NamespaceUri() != QStringView(AtomNamespace)) {
    error = QStringLiteral("wrong namespace");
    return false;
  }
  QSet<QString> urls;
  bool full = false;
  while (!full && reader.ReadNextStartElement()) {
    if (reader.Is(AtomNamespace, u"updated")) {
      feed.Updated = ParseJmaDateTime(reader.ReadElementText());
    } else if (reader.Is(AtomNamespace, u"entry")) {
      TJmaFeedEntry entry = ReadEntry(reader);
      if (!IsWebAddress(entry.Url) || urls.contains(entry.Url)) continue;
      urls.insert(entry.Url);
      feed.Entries.append(std::move(entry));
      // Newest first: what lies beyond the cap is the oldest, and the poller has long read it.
      full = feed.Entries.size() >= MaxJmaFeedEntries;
    } else {
      reader.SkipCurrentElement();
    }
  }
  if (!full) reader.ReadToEnd();
  if (reader.Failed()) {
    error = reader.Error();
    feed = {};
    return false;
  }
  return true;
}
