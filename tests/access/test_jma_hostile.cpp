/*
 * Feeds malformed, oversized and out-of-schema inputs to the JMA document and feed parsers and
 * checks that each one is refused. Each case pairs input bytes with the prefix its error text must
 * start with. Most document inputs are a real VXSE52 sample with one piece swapped by SampleWith,
 * so only that piece breaks. Before each parse the output record is pre-filled, so the loops also
 * prove that a refusal clears it rather than leaving stale or partial fields.
 */
#include <gtest/gtest.h>

#include "JmaDocumentParser.h"
#include "JmaFeedParser.h"
#include "JmaSamples.h"

namespace {

// Concatenates times copies of text, so the byte length is the length of text multiplied by times;
// for example, "<a/>" repeated 300000 times gives 1,200,000 bytes.
QByteArray Repeated(const char* text, int times) { return QByteArray(text).repeated(times); }

// A sample with one piece replaced.
QByteArray SampleWith(const char* from, const QByteArray& to) {
  QByteArray text = ReadJmaSample(QStringLiteral("32-35_01_02_240613_VXSE52.xml"));
  // Fails the test, naming the piece, if the sample lacks it, because a missed replacement would
  // silently hand an unchanged valid document to the parser; replace() swaps every occurrence, not
  // just the first.
  EXPECT_TRUE(text.contains(from)) << from;
  return text.replace(from, to);
}

// Each of the five entities above a repeats the one below 30 times, so &f; would expand to 30^5 =
// 24,300,000 copies of a's text; the parser has to refuse the DTD rather than expand it.
const QByteArray BillionLaughs = R"(<?xml version="1.0"?>
<!DOCTYPE Report [
 <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
 <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
 <!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">
 <!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">
]>
<Report xmlns="http://xml.kishou.go.jp/jmaxml1/"><Control><Title>&f;</Title></Control></Report>
)";

// One hostile input: the label shown by SCOPED_TRACE, the bytes handed to the parser, and the
// prefix the refusal text must start with.
struct THostileCase {
  const char* Name;
  QByteArray Bytes;
  const char* Error;  // how the reason begins
};

// Each fails with its reason and leaves an empty record, in one pass over at most a few MB.
TEST(JmaHostile, DocumentsRefused) {
  const QByteArray sample = ReadJmaSample(QStringLiteral("32-35_01_02_240613_VXSE52.xml"));
  // 100,000 levels with matching close tags keep the XML well formed, so only the depth limit can
  // reject it.
  const QByteArray deep = "<Report xmlns=\"http://xml.kishou.go.jp/jmaxml1/\">" + Repeated("<a>", 100000) +
                          Repeated("</a>", 100000) + "</Report>";
  // 300,000 empty siblings stay shallow, and at about 1.2 MB the input trips the element-count
  // limit rather than the size limit.
  const QByteArray many =
      "<Report xmlns=\"http://xml.kishou.go.jp/jmaxml1/\">" + Repeated("<a/>", 300000) + "</Report>";
  // 70,000 copies of a three-byte character make one text node of 210,000 bytes inside an
  // otherwise valid sample.
  const QByteArray longText = SampleWith("<Text>", "<Text>" + Repeated("長", 70000));
  // The expected reasons fix which check wins. A half sample must say truncated, not bad XML. An
  // entity used with no DTD is bad XML, not DTD refused. The cut-inside-a-character case keeps
  // only the first byte of a multi-byte character, so the UTF-8 check must report before
  // truncation does.
  const THostileCase cases[] = {
      {"empty", {}, "not XML"},
      {"not XML", "this is not XML at all", "not XML"},
      {"JSON", R"({"Report": {}})", "not XML"},
      {"truncated", sample.left(sample.size() / 2), "truncated"},
      {"billion laughs", BillionLaughs, "DTD refused"},
      {"external entity in a DTD",
       R"(<?xml version="1.0"?><!DOCTYPE Report [<!ENTITY x SYSTEM "file:///etc/passwd">]><Report>&x;</Report>)",
       "DTD refused"},
      {"undeclared entity", SampleWith("駿河湾</Name>", "&ext;</Name>"), "bad XML"},
      {"100,000 deep", deep, "too deep"},
      {"too many elements", many, "too many elements"},
      {"one text too long", longText, "text too long"},
      {"too large", SampleWith("<Text>", "<Text>" + Repeated(" ", MaxJmaDocumentBytes)), "too large"},
      {"broken UTF-8", SampleWith("駿河湾", "\xE9\xA7\xff\xfe"), "not UTF-8"},
      {"UTF-8 cut inside a character", sample.left(sample.indexOf("駿河湾") + 1), "not UTF-8"},
      {"report in another namespace",
       SampleWith("<Report xmlns=\"http://xml.kishou.go.jp/jmaxml1/\"", "<Report xmlns=\"urn:other\""),
       "wrong namespace"},
      {"head in another namespace", SampleWith("/jmaxml1/informationBasis1/", "/jmaxml1/other/"), "wrong namespace"},
      {"body in another namespace", SampleWith("/body/seismology1/", "/body/volcanology1/"), "wrong namespace"},
      {"another root", "<Feed xmlns=\"http://xml.kishou.go.jp/jmaxml1/\"/>", "no Report"},
      {"no head", "<Report xmlns=\"http://xml.kishou.go.jp/jmaxml1/\"><Control/></Report>", "no Head"},
      {"no control", "<Report xmlns=\"http://xml.kishou.go.jp/jmaxml1/\"/>", "no Control"},
      {"content after the root", sample + "<Report/>", "bad XML"},
      {"undeclared prefix", SampleWith("jmx_eb:Magnitude type", "nope:Magnitude type"), "bad XML"},
      {"NUL byte", SampleWith("駿河湾", QByteArray("\0", 1)), "bad XML"},
  };
  for (const THostileCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TJmaDocument doc;
    // Pre-set so the check below proves that a refused document leaves nothing from earlier use.
    doc.Title = QStringLiteral("left over");
    QString error;
    EXPECT_FALSE(ParseJmaDocument(c.Bytes, doc, error));
    // Only the prefix is fixed, so the parser may append detail after it.
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.Error))) << qPrintable(error);
    EXPECT_TRUE(doc.Title.isEmpty());
    EXPECT_TRUE(doc.Prefs.isEmpty());
  }
}

TEST(JmaHostile, FeedsRefused) {
  // A minimal well-formed Atom feed with one entry; every hostile feed below is built from it.
  const QByteArray atom = R"(<feed xmlns="http://www.w3.org/2005/Atom"><entry><title>震度速報</title>)"
                          R"(<id>https://example.jp/a.xml</id></entry></feed>)";
  // Dropping the last 20 bytes cuts exactly "</id></entry></feed>" (5 + 8 + 7 bytes). The DTD case
  // declares one harmless entity, so any DOCTYPE at all is refused. QByteArray(atom) makes a copy
  // before replace(), because atom is const.
  const THostileCase cases[] = {
      {"not XML", "<<<>>>", "not XML"},
      {"truncated", atom.left(atom.size() - 20), "truncated"},
      {"a DTD", "<!DOCTYPE feed [<!ENTITY a \"aa\">]>" + atom, "DTD refused"},
      {"another namespace", QByteArray(atom).replace("http://www.w3.org/2005/Atom", "urn:other"), "wrong namespace"},
      {"another root", "<rss xmlns=\"http://www.w3.org/2005/Atom\"/>", "no feed"},
      {"too large", atom + Repeated(" ", MaxJmaFeedBytes), "too large"},
      {"broken UTF-8", QByteArray(atom).replace("震度", "\xff\xff"), "not UTF-8"},
  };
  for (const THostileCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TJmaFeed feed;
    // Non-zero so the check below shows that a refusal resets Updated to 0.
    feed.Updated = 1;
    QString error;
    EXPECT_FALSE(ParseJmaFeed(c.Bytes, feed, error));
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.Error))) << qPrintable(error);
    EXPECT_EQ(feed.Updated, 0);
    EXPECT_TRUE(feed.Entries.isEmpty());
  }
}

}  // namespace
