/*
 * Builds a feed in the Atom namespace as bytes with TSimXml. The feed's own title, times, id and
 * self link come first, then one entry for each element of entries, in the order given. Each entry
 * links its document's address as application/xml and carries the given content as text.
 */
#include "SimJmaFeed.h"

#include "SimJmaText.h"
#include "SimXmlText.h"

QByteArray SimJmaAtomFeed(const QString& feedUrl, TDateTime updated, const std::vector<TSimJmaFeedEntry>& entries) {
  TSimXml xml;
  xml.Open("feed", {{"xmlns", QStringLiteral("http://www.w3.org/2005/Atom")}, {"xml:lang", QStringLiteral("ja")}});
  xml.Leaf("title", QStringLiteral("高頻度（地震火山）"));
  xml.Leaf("subtitle", QStringLiteral("JMAXML publishing feed"));
  xml.Leaf("updated", SimJmaJapanText(updated));
  // The id takes the whole seconds of SimUnixMilliseconds(updated), so it changes whenever the
  // updated time moves by a second or more. For example, 1700000000123 ms gives
  // "#short_1700000000".
  xml.Leaf("id", feedUrl + QStringLiteral("#short_%1").arg(SimUnixMilliseconds(updated) / 1000));
  xml.Empty("link", {{"rel", QStringLiteral("self")}, {"href", feedUrl}});
  xml.Leaf("rights", QStringLiteral("模擬配信（気象庁防災情報XMLの形式による）"));
  for (const TSimJmaFeedEntry& entry : entries) {
    xml.Open("entry");
    xml.Leaf("title", entry.Title);
    xml.Leaf("id", entry.Url);
    // Entries give their times through SimJmaUtcText, while the feed's updated goes through
    // SimJmaJapanText.
    xml.Leaf("updated", SimJmaUtcText(entry.Sent));
    xml.Open("author");
    xml.Leaf("name", QStringLiteral("気象庁"));
    xml.Close();
    xml.Empty("link", {{"type", QStringLiteral("application/xml")}, {"href", entry.Url}});
    xml.Leaf("content", entry.Content, {{"type", QStringLiteral("text")}});
    xml.Close();
  }
  return xml.Finish();
}
