/*
 * Builds Atom feed text by hand and checks that ParseJmaFeed turns it into TJmaFeed entries with
 * title, download address, document type and update time. Entry() fills one entry template and
 * Feed() wraps the entries in a fixed feed header, so each test controls only the entries. Cases
 * cover repeated entries, entries with no usable address, unreadable times, which link wins over
 * the id, the cap on entries, and the table that maps titles to types.
 */
#include <gtest/gtest.h>

#include "DateTime.h"
#include "JmaFeedParser.h"

namespace {

// The title is repeated in the content, and link is inserted as it is, so an empty QByteArray
// gives an entry with no link.
QByteArray Entry(const QString& title, const QString& url, const QString& updated, const QString& link) {
  return QStringLiteral(R"(
  <entry>
    <title>%1</title>
    <id>%2</id>
    <updated>%3</updated>
    <author><name>気象庁</name></author>
    %4
    <content type="text">【%1】テスト</content>
  </entry>)")
      .arg(title, url, updated, link)
      .toUtf8();
}

// A link typed application/xml, one of the forms the parser takes over the id.
QByteArray DocumentLink(const QString& url) {
  return QStringLiteral(R"(<link type="application/xml" href="%1"/>)").arg(url).toUtf8();
}

// The feed's own updated time carries +09:00 and is expected back as 20:53:03.
QByteArray Feed(const QByteArray& entries) {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom" lang="ja">
  <title>高頻度（地震火山）</title>
  <subtitle>JMAXML publishing feed</subtitle>
  <updated>2024-01-01T20:53:03+09:00</updated>
  <id>https://www.data.jma.go.jp/developer/xml/feed/eqvol.xml#short_1704109983</id>
  <link rel="related" href="https://www.jma.go.jp/"/>
  <link rel="self" href="https://www.data.jma.go.jp/developer/xml/feed/eqvol.xml"/>
  <link rel="hub" href="http://alert-hub.appspot.com/"/>
  <rights type="html">&lt;a href="https://www.jma.go.jp/jma/kishou/info/coment.html"&gt;利用規約&lt;/a&gt;</rights>)" +
         entries + "\n</feed>\n";
}

const QString Base = QStringLiteral("https://www.data.jma.go.jp/developer/xml/data/");

// Six entries go in and four come out: the repeated first entry is kept once, and the file address
// with no link is dropped.
TEST(JmaFeed, EntriesInOrderWithTypesTimesAndAddresses) {
  const QString quake = Base + QStringLiteral("20240101072233_0_VXSE53_010000.xml");
  const QString tsunami = Base + QStringLiteral("20240101071500_0_VTSE41_010000.xml");
  const QString volcano = Base + QStringLiteral("20240101071000_0_VFVO50_010000.xml");
  const QByteArray entries =
      Entry(QStringLiteral("震源・震度に関する情報"), quake, QStringLiteral("2024-01-01T07:22:32Z"),
            DocumentLink(quake)) +
      // no link: the id is the address
      Entry(QStringLiteral("津波警報・注意報・予報a"), tsunami, QStringLiteral("2024-01-01T07:15:00Z"), {}) +
      Entry(QStringLiteral("噴火警報・予報"), volcano, QStringLiteral("2024-01-01T07:10:00Z"), DocumentLink(volcano)) +
      // the first entry again, as a feed that overlaps itself might list it
      Entry(QStringLiteral("震源・震度に関する情報"), quake, QStringLiteral("2024-01-01T07:22:32Z"),
            DocumentLink(quake)) +
      // no address to download: left out
      Entry(QStringLiteral("震度速報"), QStringLiteral("file:///etc/passwd"), QStringLiteral("2024-01-01T07:00:00Z"),
            {}) +
      // a time that cannot be read stays 0; the entry is kept
      Entry(QStringLiteral("震度速報"), Base + QStringLiteral("x_VXSE51.xml"), QStringLiteral("yesterday"), {});
  TJmaFeed feed;
  QString error;
  ASSERT_TRUE(ParseJmaFeed(Feed(entries), feed, error)) << qPrintable(error);
  EXPECT_EQ(feed.Updated, EncodeDateTime(2024, 1, 1, 20, 53, 3));
  ASSERT_EQ(feed.Entries.size(), 4);
  EXPECT_EQ(feed.Entries[0].Title, u"震源・震度に関する情報");
  EXPECT_EQ(feed.Entries[0].Url, quake);
  EXPECT_EQ(feed.Entries[0].Type, TJmaType::VXSE53);
  // Entry times given in Z come out nine hours later, so 07:22:32Z becomes 16:22:32.
  EXPECT_EQ(feed.Entries[0].Updated, EncodeDateTime(2024, 1, 1, 16, 22, 32));
  EXPECT_EQ(feed.Entries[1].Url, tsunami);
  EXPECT_EQ(feed.Entries[1].Type, TJmaType::VTSE41);
  EXPECT_EQ(feed.Entries[1].Updated, EncodeDateTime(2024, 1, 1, 16, 15));
  // A volcano title maps to no known type, yet the entry is kept, with Type Other.
  EXPECT_EQ(feed.Entries[2].Type, TJmaType::Other);
  EXPECT_EQ(feed.Entries[2].Url, volcano);
  EXPECT_EQ(feed.Entries[3].Type, TJmaType::VXSE51);
  // The unreadable "yesterday" leaves Updated at 0.
  EXPECT_EQ(feed.Entries[3].Updated, 0);
}

// A typed XML link or an alternate link wins over the id; a related link, even typed XML, an HTML
// link, or no link at all leaves the id as the address.
TEST(JmaFeed, LinkChoice) {
  const QString id = Base + QStringLiteral("id.xml");
  const QString document = Base + QStringLiteral("document.xml");
  struct TCase {
    const char* Name;
    QByteArray Links;
    QString Expected;
  };
  const TCase cases[] = {
      {"typed link", DocumentLink(document), document},
      {"alternate link", QStringLiteral(R"(<link rel="alternate" href="%1"/>)").arg(document).toUtf8(), document},
      {"only a related link, so the id",
       QStringLiteral(R"(<link rel="related" type="application/xml" href="%1"/>)").arg(document).toUtf8(), id},
      {"an HTML link, so the id", QStringLiteral(R"(<link type="text/html" href="%1"/>)").arg(document).toUtf8(), id},
      {"no link", {}, id},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TJmaFeed feed;
    QString error;
    ASSERT_TRUE(ParseJmaFeed(
        Feed(Entry(QStringLiteral("震度速報"), id, QStringLiteral("2024-01-01T07:00:00Z"), c.Links)), feed, error))
        << qPrintable(error);
    ASSERT_EQ(feed.Entries.size(), 1);
    EXPECT_EQ(feed.Entries[0].Url, c.Expected);
  }
}

// Each id carries its index padded to six digits, so entry 9999 reads "009999"; the entries have
// no link, so the id is the address.
QByteArray ManyEntries(int count) {
  QByteArray entries;
  for (int i = 0; i < count; ++i) {
    const QString url = Base + QStringLiteral("20240101%1_0_VXSE53_010000.xml").arg(i, 6, 10, QLatin1Char('0'));
    entries += "<entry><title>震源・震度に関する情報</title><id>" + url.toUtf8() +
               "</id><updated>2024-01-01T07:22:32Z</updated></entry>\n";
  }
  return Feed(entries);
}

// All 10000 entries are kept in feed order, the last one being index 9999.
TEST(JmaFeed, LargeFeeds) {
  TJmaFeed feed;
  QString error;
  ASSERT_TRUE(ParseJmaFeed(ManyEntries(10000), feed, error)) << qPrintable(error);
  EXPECT_EQ(feed.Entries.size(), 10000);
  EXPECT_TRUE(feed.Entries.last().Url.contains(u"20240101009999_"));
  // Beyond the cap the oldest entries are not kept.
  ASSERT_TRUE(ParseJmaFeed(ManyEntries(MaxJmaFeedEntries + 500), feed, error)) << qPrintable(error);
  EXPECT_EQ(feed.Entries.size(), MaxJmaFeedEntries);
  // The entries that come first in the feed are kept, so index 0 still leads after the cap.
  EXPECT_TRUE(feed.Entries.first().Url.contains(u"20240101000000_"));
}

// Titles are matched whole after trimming spaces; the trailing "a" is part of the tsunami titles,
// so without it the type is Other, as for an empty title.
TEST(JmaFeed, TypeOfTitle) {
  const struct {
    const char* Title;
    TJmaType Type;
  } cases[] = {
      {"震度速報", TJmaType::VXSE51},
      {"震源に関する情報", TJmaType::VXSE52},
      {"震源・震度に関する情報", TJmaType::VXSE53},
      {"顕著な地震の震源要素更新のお知らせ", TJmaType::VXSE61},
      {"津波警報・注意報・予報a", TJmaType::VTSE41},
      {"津波情報a", TJmaType::VTSE51},
      {"沖合の津波観測に関する情報", TJmaType::VTSE52},
      {" 震度速報 ", TJmaType::VXSE51},
      {"津波警報・注意報・予報", TJmaType::Other},  // the "a" belongs to the name
      {"長周期地震動に関する観測情報", TJmaType::Other},
      {"噴火警報・予報", TJmaType::Other},
      {"", TJmaType::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(JmaTypeOfTitle(QString::fromUtf8(c.Title)), c.Type) << c.Title;
  // JmaTypeCode gives the code as text, and an empty string for Other.
  EXPECT_EQ(JmaTypeCode(TJmaType::VTSE52), u"VTSE52");
  EXPECT_EQ(JmaTypeCode(TJmaType::Other), u"");
}

}  // namespace
