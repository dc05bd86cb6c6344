// The host settings' checks: what the monitor service, the NTP server and the web services accept, and
// JMA's feed, and that everything else is refused with a reason (an empty text means "not configured" and is valid).

#include <gtest/gtest.h>

#include "HostCheck.h"

namespace {

// One row per input text, with the verdict expected from each of the four checks; true means that
// check returns an empty problem text.
struct THostCase {
  const char* Text;
  bool HostPort, HostName, WebAddress, Feed;  // accepted by each check
};

// The rows draw the lines between the kinds: a bare name or address, including bracketed IPv6,
// passes both host checks. Adding a port passes only the host-and-port check. A scheme and host
// with nothing after them is a web address, and one with a path or query is a feed. The empty text
// passes all four.
const THostCase HostCases[] = {
    {"", true, true, true, true},
    {"www.example.jp", true, true, false, false},
    {"monitor.example:8080", true, false, false, false},
    {"127.0.0.1", true, true, false, false},
    {"127.0.0.1:40123", true, false, false, false},
    {"[::1]:8080", true, false, false, false},
    {"[::1]", true, true, false, false},
    {"localhost", true, true, false, false},
    {"https://www.example.jp", false, false, true, false},
    {"http://127.0.0.1:8080", false, false, true, false},
    {"HTTPS://Example.JP", false, false, true, false},
    {"not a url at all", false, false, false, false},
    {"www.example.jp/path", false, false, false, false},
    {"https://www.example.jp/", false, false, false, true},
    {"https://www.example.jp/api?x=1", false, false, false, true},
    {"https://", false, false, false, false},
    {"ftp://www.example.jp", false, false, false, false},
    {"host:0", false, false, false, false},
    {"host:65536", false, false, false, false},
    {"host:+80", false, false, false, false},
    {"host:", false, false, false, false},
    {"-bad-.example", false, false, false, false},
    {"a..b", false, false, false, false},
    {"[::1", false, false, false, false},
    {"[zz]:80", false, false, false, false},
    {"ホスト.example", false, false, false, false},
    {"https://www.data.jma.go.jp/developer/xml/feed/eqvol.xml", false, false, false, true},
    {"http://127.0.0.1:40123/jma/eqvol.xml", false, false, false, true},
    {"http://127.0.0.1:40123/jma/eq vol.xml", false, false, false, false},
    {"ftp://www.example.jp/feed.xml", false, false, false, false},
    {"https:///feed.xml", false, false, false, false},
};

TEST(HostCheck, EachKindAcceptsItsShapeAndGivesAReasonOtherwise) {
  for (const THostCase& c : HostCases) {
    const QString text = QString::fromUtf8(c.Text);
    // Each check is paired with its expected verdict so that the loop below compares all four the
    // same way.
    const std::pair<QString, bool> checks[] = {{HostPortProblem(text), c.HostPort},
                                               {HostNameProblem(text), c.HostName},
                                               {WebAddressProblem(text), c.WebAddress},
                                               {FeedAddressProblem(text), c.Feed}};
    // Acceptance is read as an empty problem text, and the row's text is printed so that a failure
    // names its input.
    for (const auto& [problem, accepted] : checks) EXPECT_EQ(problem.isEmpty(), accepted) << c.Text;
  }
}

TEST(HostCheck, LongAndHostileTextsAreRefusedAndTheReasonStaysShort) {
  // The inputs are a 303-character name, a 100,001-character text ending in a bare colon, a line
  // break before the port, and a URL whose host is a 70-character label plus ".jp".
  const QString texts[] = {QString(300, u'a') + QStringLiteral(".jp"), QString(100000, u'x') + u':',
                           QStringLiteral("host\n:80"),
                           QStringLiteral("https://") + QString(70, u'b') + QStringLiteral(".jp")};
  for (const QString& text : texts)
    for (const QString& problem :
         {HostPortProblem(text), HostNameProblem(text), WebAddressProblem(text), FeedAddressProblem(text)}) {
      // Only the first 20 characters are printed, so a failure does not dump the 100,000-character
      // text.
      EXPECT_FALSE(problem.isEmpty()) << text.left(20).toStdString();
      // The reason must stay under 100 characters whatever the input's length, so a long input
      // cannot produce a long reason.
      EXPECT_LT(problem.size(), 100);
    }
}

}  // namespace
