/*
 * Checks that each hostile JMA fault kind spoils only what it is aimed at and leaves the rest
 * readable. Each case builds a simulator with one earthquake and one fault. It fetches either the
 * first document or the eqvol.xml feed and applies a predicate that recognizes the spoilt form. It
 * then fetches a resource the fault does not target, checks that the same predicate fails there
 * and that the XML still parses. A second test covers the transport kinds "missing", "error" and
 * "truncated", and checks that faults not aimed at "jma" leave JMA's answers alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "JmaXmlView.h"
#include "SimJmaHostile.h"
#include "SimTestSupport.h"

namespace {

// JMA's three reports of an earthquake at time 0, published 10, 20 and 30 s after it; the fault hits the
// first (second 10) and, when aimed at the feed, every feed.
TScenario WithJmaFault(const char* kind) {
  // The kind is spliced in as %1 and the rate as %2. The rate is 1 for kinds whose name ends in
  // "entries" (many_entries, repeated_entries) and 0 for every other kind, so "deep_xml" yields
  // "rate": 0.
  return ScenarioFromText(qPrintable(QStringLiteral(R"({"earthquakes": [{"origin": 0, "latitude": 36.1,
      "longitude": 139.9, "depth": 10, "magnitude": 5.8, "jma": {"schedule": [10, 20, 30]}}],
      "faults": [{"kind": "%1", "target": "jma", "seconds": [10], "rate": %2}]})")
                                         .arg(QLatin1String(kind))
                                         .arg(QByteArray(kind).endsWith("entries") ? 1 : 0)));
}

// Indexes the simulator's list of JMA publications, so index 0 names the first document under
// /jma/data/ and index 1 the second.
QString DocumentPath(const TSimUnderTest& sim, std::size_t index) {
  return QStringLiteral("/jma/data/") + sim.Sim->Service().Jma().Publications().at(index).FileName;
}

}  // namespace

TEST(SimJmaHostile, EachKindSpoilsWhatItClaims) {
  struct TCase {
    const char* Kind;
    bool Feed;  // the feed is hit, otherwise the first document
    // Must be true for the hit body and false for the spared one, so it has to be narrow enough
    // never to match a normal document.
    std::function<bool(const QByteArray&)> Holds;
  };
  const auto entries = [](const QByteArray& b) { return b.count("<entry>"); };
  const TCase cases[] = {
      {"xml_entities", false,
       [](const QByteArray& b) {
         // Recognizes the nested-entity form: an internal DOCTYPE, an entity named lol9 and a
         // reference to it.
         return b.contains("<!DOCTYPE Report [") && b.contains("<!ENTITY lol9") && b.contains("&lol9;");
       }},
      {"deep_xml", false, [](const QByteArray& b) { return b.count("<Item>") >= SimJmaNestingDepth; }},
      {"wrong_namespace", false,
       [](const QByteArray& b) {
         // The document must still be well-formed, its Title element must carry
         // SimJmaWrongNamespace, and the JMA namespace URI must not appear anywhere.
         const TXmlView xml(b);
         return xml.Error().isEmpty() &&
                xml.Namespace(QStringLiteral("Report/Control/Title")) == SimJmaWrongNamespace &&
                !b.contains("http://xml.kishou.go.jp/");
       }},
      {"bad_utf8", false, [](const QByteArray& b) { return QString::fromUtf8(b).toUtf8() != b; }},
      {"oversize", false,
       [](const QByteArray& b) {
         // The body is exactly SimJmaOversizeBytes long and starts like XML, but never reaches the
         // closing Report tag.
         return b.size() == SimJmaOversizeBytes && b.startsWith("<?xml") && !b.contains("</Report>");
       }},
      {"many_entries", true, [&](const QByteArray& b) { return entries(b) == SimJmaManyEntries; }},
      {"repeated_entries", true,
       [&](const QByteArray& b) {
         const TXmlView feed(b);
         QStringList ids = feed.Texts(QStringLiteral("feed/entry/id"));
         // Six ids of which removeDuplicates drops three, so three distinct ids remain.
         return ids.size() == 6 && ids.removeDuplicates() == 3;
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    TSimUnderTest sim(WithJmaFault(c.Kind));
    // Feed kinds are fetched through /jma/eqvol.xml and document kinds through the first document,
    // which is the one published at the fault's second 10.
    const TFetched hit = sim.Get(c.Feed ? QStringLiteral("/jma/eqvol.xml") : DocumentPath(sim, 0));
    EXPECT_EQ(hit.Result.StatusCode, 200);
    EXPECT_TRUE(c.Holds(hit.Body));
    // The second document, and the feed when documents are hit, stay as they were.
    const TFetched spared = sim.Get(c.Feed ? DocumentPath(sim, 1) : QStringLiteral("/jma/eqvol.xml"));
    EXPECT_EQ(spared.Result.StatusCode, 200);
    // The predicate failing on the spared body shows the fault did not spread beyond its target.
    EXPECT_FALSE(c.Holds(spared.Body));
    EXPECT_TRUE(TXmlView(spared.Body).Error().isEmpty());
    if (!c.Feed) {
      // For document kinds the spared fetch above was the feed, so the second document is checked
      // separately.
      EXPECT_TRUE(TXmlView(sim.Get(DocumentPath(sim, 1)).Body).Error().isEmpty());
    }
  }
}

// Pairs each fault list with the status expected for the first document. The second document must
// always answer 200, because only second 10 is targeted.
TEST(SimJmaHostile, TransportFaultsReachJmaOnlyWhenAimedAtIt) {
  struct TCase {
    const char* Faults;
    long FirstDocument;
  };
  const TCase cases[] = {
      {R"([{"kind": "missing", "target": "jma", "seconds": [10]}])", 404},
      {R"([{"kind": "error", "target": "jma", "seconds": [10]}])", 500},
      // The monitor service's faults leave JMA's answers alone.
      {R"([{"kind": "missing", "seconds": [10]}, {"kind": "error", "target": "any", "seconds": [10]}])", 200},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Faults);
    TSimUnderTest sim(ScenarioFromText(qPrintable(QStringLiteral(R"({"earthquakes": [{"origin": 0, "latitude": 36.1,
        "longitude": 139.9, "magnitude": 5.8, "jma": {"schedule": [10, 20, 30]}}], "faults": %1})")
                                                      .arg(QLatin1String(c.Faults)))));
    EXPECT_EQ(sim.Get(DocumentPath(sim, 0)).Result.StatusCode, c.FirstDocument);
    EXPECT_EQ(sim.Get(DocumentPath(sim, 1)).Result.StatusCode, 200);
  }
  TSimUnderTest truncated(WithJmaFault("truncated"));
  const TFetched cut = truncated.Get(DocumentPath(truncated, 0));
  // A truncated answer may be cut short, carry a non-200 status, or hold XML that fails to parse.
  // Any of these passes; only a complete 200 body that parses fails.
  EXPECT_FALSE(cut.Result.Completed && cut.Result.StatusCode == 200 && TXmlView(cut.Body).Error().isEmpty());
}
