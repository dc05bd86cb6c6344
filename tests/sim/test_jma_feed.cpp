/*
 * Tests the Atom feeds /jma/eqvol.xml and /jma/eqvol_l.xml, which list the simulator's published
 * JMA documents. QuakesAt builds scenarios of identical earthquakes at the given origins.
 * EntriesOf flattens each feed entry into a TFeedEntry, and GetWithHeaders sends raw requests with
 * chosen headers to the simulator's HTTP port. The tests cover the ten-minute window and
 * newest-first order, visibility from each document's publication second, 404 answers,
 * If-Modified-Since handling, link hosts taken from the Host header, and byte-identical output
 * from two simulators sharing a scenario and epoch.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "JmaXmlView.h"
#include "SimHttpDate.h"
#include "SimTestSupport.h"

namespace {

const QString AtomNs = QStringLiteral("http://www.w3.org/2005/Atom");

// An earthquake at each of the given origins, each with JMA's three reports 10, 20 and 30 s after it.
TScenario QuakesAt(std::initializer_list<int> origins, const char* schedule = "[10, 20, 30]") {
  QStringList quakes;
  for (const int origin : origins)
    quakes.append(QStringLiteral(R"({"origin": %1, "latitude": 36.1, "longitude": 139.9, "depth": 10,
        "magnitude": 5.8, "region_name": "茨城県南部", "region_code": "301", "jma": {"schedule": %2}})")
                      .arg(origin)
                      .arg(QLatin1String(schedule)));
  return ScenarioFromText(qPrintable(QStringLiteral(R"({"earthquakes": [%1]})").arg(quakes.join(u','))));
}

struct TFeedEntry {
  QString Title, Id, Link, Updated, Content;
};

std::vector<TFeedEntry> EntriesOf(const TXmlView& feed) {
  std::vector<TFeedEntry> entries;
  // An entry without a link gets an empty Link, which then fails the Id == Link check.
  for (const TXmlElement* e : feed.All(QStringLiteral("feed/entry"))) {
    const TXmlElement* link = feed.ElementUnder(e, QStringLiteral("link"));
    entries.push_back({feed.TextUnder(e, QStringLiteral("title")), feed.TextUnder(e, QStringLiteral("id")),
                       link ? link->Attributes.value(QStringLiteral("href")).toString() : QString(),
                       feed.TextUnder(e, QStringLiteral("updated")), feed.TextUnder(e, QStringLiteral("content"))});
  }
  return entries;
}

httplib::Result GetWithHeaders(const TSimUnderTest& sim, const std::string& path, const httplib::Headers& headers) {
  httplib::Client client("127.0.0.1", sim.Sim->HttpPort());
  // The five-second read timeout makes a stalled server fail the test instead of hanging it.
  client.set_read_timeout(5, 0);
  return client.Get(path, headers);
}

}  // namespace

// Documents come out at 10, 20, 30, 710, 720 and 730, and now is 1000. The ten-minute window
// starts at 400, so the short feed holds the last three and the long feed all six.
TEST(SimJmaFeed, ListsTheLastTenMinutesNewestFirstAndTheLongFeedAll) {
  // Time 0 lies 1,000 s back: the first earthquake's documents are older than ten minutes.
  TSimUnderTest sim(QuakesAt({0, 700}), WholeSecondsAgo(1000));
  EXPECT_EQ(sim.Sim->ClientHosts().JmaFeed, sim.Url(QStringLiteral("/jma/eqvol.xml")));
  struct TCase {
    const char* Path;
    std::size_t Entries;
  };
  for (const TCase c : {TCase{"/jma/eqvol.xml", 3}, {"/jma/eqvol_l.xml", 6}}) {
    SCOPED_TRACE(c.Path);
    const TFetched fetched = sim.Get(QLatin1String(c.Path));
    ASSERT_EQ(fetched.Result.StatusCode, 200);
    const TXmlView feed(fetched.Body);
    ASSERT_TRUE(feed.Error().isEmpty()) << qPrintable(feed.Error());
    EXPECT_EQ(feed.Namespace(QStringLiteral("feed/entry/title")), AtomNs);
    EXPECT_EQ(feed.Text(QStringLiteral("feed/title")), QStringLiteral("高頻度（地震火山）"));
    const std::vector<TFeedEntry> entries = EntriesOf(feed);
    ASSERT_EQ(entries.size(), c.Entries);
    // The newest entry is the second earthquake's full report (its serial is out 730 s in).
    EXPECT_EQ(entries.front().Updated,
              FormatDateTime(QStringLiteral("yyyy-mm-ddThh:nn:ssZ"), IncMilliSecond(sim.At(730), -9 * 3600000)));
    // The feed's own updated value is the newest second in +09:00 form, while entries use UTC with
    // Z.
    EXPECT_EQ(feed.Text(QStringLiteral("feed/updated")),
              FormatDateTime(QStringLiteral("yyyy-mm-ddThh:nn:ss+09:00"), sim.At(730)));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const TFeedEntry& entry = entries[i];
      SCOPED_TRACE(qPrintable(entry.Id));
      if (i > 0) {
        // Fixed-width timestamps compare correctly as strings, so this enforces strictly newest
        // first.
        EXPECT_GT(entries[i - 1].Updated, entry.Updated);
      }
      EXPECT_EQ(entry.Id, entry.Link);
      EXPECT_TRUE(entry.Link.startsWith(sim.Url(QStringLiteral("/jma/data/"))));
      EXPECT_TRUE(entry.Content.startsWith(u'【'));
      // Each entry says what its document says of itself.
      const TFetched document = sim.Get(entry.Link.mid(sim.Url(QString()).size()));
      ASSERT_EQ(document.Result.StatusCode, 200);
      const TXmlView xml(document.Body);
      EXPECT_EQ(xml.Text(QStringLiteral("Report/Control/Title")), entry.Title);
      EXPECT_EQ(xml.Text(QStringLiteral("Report/Control/DateTime")), entry.Updated);
    }
  }
}

// Now is 25, so the documents at 10 and 20 are out and the one at 300 is not. Listed newest first,
// entry 0 is publications[1]. The unpublished file answers 404 to both GET and HEAD, as do the
// bare directory, an unknown file name and another extension.
TEST(SimJmaFeed, DocumentsAppearOnlyFromTheirPublicationSecond) {
  // The earthquake is 25 s old: its first two reports are out, the full report (at 300 s) is not.
  TSimUnderTest sim(QuakesAt({0}, "[10, 20, 300]"), WholeSecondsAgo(25));
  const auto& publications = sim.Sim->Service().Jma().Publications();
  ASSERT_EQ(publications.size(), 3u);
  const std::vector<TFeedEntry> entries = EntriesOf(TXmlView(sim.Get(QStringLiteral("/jma/eqvol.xml")).Body));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].Link.endsWith(publications[1].FileName));
  EXPECT_TRUE(entries[1].Link.endsWith(publications[0].FileName));
  EXPECT_EQ(sim.Get(QStringLiteral("/jma/data/") + publications[0].FileName).Result.StatusCode, 200);
  EXPECT_EQ(sim.Get(QStringLiteral("/jma/data/") + publications[2].FileName).Result.StatusCode, 404);
  EXPECT_EQ(sim.Head(QStringLiteral("/jma/data/") + publications[2].FileName), 404);
  for (const char* path : {"/jma/data/", "/jma/data/20200101000000_0_VXSE53_010000.xml", "/jma/eqvol.json"})
    EXPECT_EQ(sim.Get(QLatin1String(path)).Result.StatusCode, 404) << path;
}

TEST(SimJmaFeed, AnswersConditionalRequests) {
  TSimUnderTest sim(QuakesAt({0}));
  const auto first = GetWithHeaders(sim, "/jma/eqvol.xml", {});
  ASSERT_TRUE(first);
  ASSERT_EQ(first->status, 200);
  const std::string lastModified = first->get_header_value("Last-Modified");
  // The newest document came out 30 s after time 0.
  EXPECT_EQ(QString::fromStdString(lastModified), SimHttpDateText(sim.At(30)));
  const std::string second = SimHttpDateText(sim.At(29)).toStdString(),
                    later = SimHttpDateText(sim.At(31)).toStdString();
  struct TCase {
    std::string Since;
    int Status;
  };
  // A date equal to or later than Last-Modified gives 304 with an empty body. An earlier date
  // (29), unparsable text or no header gives the full 200. Every answer carries the same
  // Last-Modified.
  for (const TCase& c : {TCase{lastModified, 304}, {later, 304}, {second, 200}, {"last Tuesday", 200}, {"", 200}}) {
    SCOPED_TRACE(c.Since);
    const httplib::Headers headers =
        c.Since.empty() ? httplib::Headers{} : httplib::Headers{{"If-Modified-Since", c.Since}};
    const auto answer = GetWithHeaders(sim, "/jma/eqvol.xml", headers);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.Status);
    EXPECT_EQ(answer->get_header_value("Last-Modified"), lastModified);
    EXPECT_EQ(answer->body.empty(), c.Status == 304);
    if (c.Status == 200) {
      EXPECT_EQ(answer->get_header_value("Content-Type"), "application/atom+xml; charset=utf-8");
    }
  }
  // Before any document the feed dates from time 0.
  TSimUnderTest quiet(QuakesAt({}));
  // With no documents, Last-Modified is time 0 and the feed has no entries.
  const auto empty = GetWithHeaders(quiet, "/jma/eqvol.xml", {});
  ASSERT_TRUE(empty);
  EXPECT_EQ(QString::fromStdString(empty->get_header_value("Last-Modified")), SimHttpDateText(quiet.At(0)));
  EXPECT_TRUE(EntriesOf(TXmlView(QByteArray::fromStdString(empty->body))).empty());
}

TEST(SimJmaFeed, AddressesFollowTheHostAskedUnlessItIsNoHost) {
  TSimUnderTest sim(QuakesAt({0}));
  const QString own = QStringLiteral("http://127.0.0.1:%1/jma/data/").arg(sim.Sim->HttpPort());
  struct TCase {
    std::string Host;
    QString Base;
  };
  for (const TCase& c : {TCase{"localhost:8123", QStringLiteral("http://localhost:8123/jma/data/")},
                         {"evil\"><x y=\"", own},
                         {"a/b", own}}) {
    SCOPED_TRACE(c.Host);
    const auto answer = GetWithHeaders(sim, "/jma/eqvol.xml", {{"Host", c.Host}});
    ASSERT_TRUE(answer);
    const std::vector<TFeedEntry> entries = EntriesOf(TXmlView(QByteArray::fromStdString(answer->body)));
    ASSERT_EQ(entries.size(), 3u);
    for (const TFeedEntry& entry : entries) EXPECT_TRUE(entry.Link.startsWith(c.Base)) << qPrintable(entry.Link);
  }
}

TEST(SimJmaFeed, TheSameSecondGivesTheSameBytes) {
  const TScenario scenario = QuakesAt({0, 40});
  const TDateTime epoch = WholeSecondsAgo(300);
  // Two independent simulators share the scenario and an epoch 300 s back, so their six documents
  // must match byte for byte.
  TSimUnderTest first(scenario, epoch), second(scenario, epoch);
  // Both direct Answer calls get identical header values, so nothing request-specific can differ
  // between the two feeds.
  const TRequestHeaders headers{QStringLiteral("127.0.0.1:1"), {}};
  const auto& publications = first.Sim->Service().Jma().Publications();
  ASSERT_EQ(publications.size(), 6u);
  for (const TSimJmaPublication& p : publications) {
    const QString path = QStringLiteral("/jma/data/") + p.FileName;
    EXPECT_EQ(first.Get(path).Body, second.Get(path).Body) << qPrintable(path);
  }
  // Nothing is published or expires for minutes around now, so both feeds describe the same second.
  EXPECT_EQ(first.Sim->Service().Answer(QStringLiteral("/jma/eqvol.xml"), {}, headers).Body,
            second.Sim->Service().Answer(QStringLiteral("/jma/eqvol.xml"), {}, headers).Body);
}
