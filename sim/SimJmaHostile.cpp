/*
 * Rewrites simulated JMA answers and feeds into the hostile forms a client must survive. RootOf
 * finds the first element that is not a declaration or comment. WithEntities, DeeplyNested and the
 * oversize case use it to splice text before or just after the root's start tag. SpoilSimJmaAnswer
 * picks one rewrite per fault kind and touches only answers with status 200. The two feed helpers
 * build entry lists that SimJmaAtomFeed then writes like any other.
 */
#include "SimJmaHostile.h"

#include "DateTime.h"
#include "SimJmaText.h"

namespace {

// Ten entities of ten references each, nine levels deep: 10^9 "lol"s once expanded.
QByteArray BillionLaughsDtd(const QByteArray& root) {
  // The DTD takes the root's own name, so it matches the document it is put into.
  QByteArray dtd = "<!DOCTYPE " + root + " [\n  <!ENTITY lol0 \"lol\">\n";
  for (int level = 1; level <= 9; ++level) {
    dtd += "  <!ENTITY lol" + QByteArray::number(level) + " \"";
    for (int i = 0; i < 10; ++i) dtd += "&lol" + QByteArray::number(level - 1) + ';';
    dtd += "\">\n";
  }
  return dtd + "]>\n";
}

// Where the root element starts, and the end of its start tag.
struct TRoot {
  qsizetype Start = -1;
  qsizetype AfterStartTag = -1;
  QByteArray Name;
};

TRoot RootOf(const QByteArray& xml) {
  TRoot root;
  // Skips "<?" and "<!" so the XML declaration and comments are passed over. The first other '<'
  // is taken as the root, and the loop stops there.
  for (qsizetype i = xml.indexOf('<'); i >= 0 && i + 1 < xml.size(); i = xml.indexOf('<', i + 1)) {
    if (xml[i + 1] == '?' || xml[i + 1] == '!') continue;
    root.Start = i;
    const qsizetype end = xml.indexOf('>', i);
    // With no '>' after the root, AfterStartTag stays -1, and each caller then returns the body
    // unchanged.
    root.AfterStartTag = end < 0 ? -1 : end + 1;
    qsizetype nameEnd = i + 1;
    while (nameEnd < xml.size() && xml[nameEnd] != ' ' && xml[nameEnd] != '>' && xml[nameEnd] != '\n') ++nameEnd;
    root.Name = xml.mid(i + 1, nameEnd - i - 1);
    break;
  }
  return root;
}

QByteArray WithEntities(const QByteArray& xml) {
  const TRoot root = RootOf(xml);
  if (root.AfterStartTag < 0) return xml;
  // Gives prolog, DTD, root start tag, one "&lol9;", then the rest. The reference sits inside the
  // root, where a parser that expands entities has to resolve it.
  return xml.left(root.Start) + BillionLaughsDtd(root.Name) + xml.mid(root.Start, root.AfterStartTag - root.Start) +
         "&lol9;" + xml.mid(root.AfterStartTag);
}

QByteArray DeeplyNested(const QByteArray& xml) {
  const TRoot root = RootOf(xml);
  if (root.AfterStartTag < 0) return xml;
  QByteArray nested;
  nested.reserve(SimJmaNestingDepth * 7);
  for (int i = 0; i < SimJmaNestingDepth; ++i) nested += "<Item>";
  for (int i = 0; i < SimJmaNestingDepth; ++i) nested += "</Item>";
  // The nested Items go right after the root's start tag, so the document stays well-formed; only
  // its depth grows.
  return xml.left(root.AfterStartTag) + nested + xml.mid(root.AfterStartTag);
}

QByteArray InWrongNamespace(QByteArray xml) {
  // Only the namespace URIs change and element names stay. A client that matches local names alone
  // would still accept the document.
  return xml.replace("http://xml.kishou.go.jp/jmaxml1/", SimJmaWrongNamespace)
      .replace("http://www.w3.org/2005/Atom", SimJmaWrongNamespace);
}

// A lone continuation byte, an overlong slash, a surrogate, bytes that never occur in UTF-8, in the
// first title, where a careless client would show them.
QByteArray WithBrokenUtf8(const QByteArray& xml) {
  static const QByteArray broken("\x80\xC0\xAF\xED\xA0\x80\xFE\xFF");
  qsizetype at = xml.indexOf("<Title>");
  if (at < 0) at = xml.indexOf("<title>");
  if (at < 0) return xml;
  QByteArray spoilt = xml;
  // Adding 7 skips the "<Title>" or "<title>" tag itself, so the bytes land at the start of the
  // first title's text.
  return spoilt.insert(at + 7, broken);
}

}  // namespace

void SpoilSimJmaAnswer(TFaultKind kind, std::int64_t second, TAnswer& answer) {
  // Error or 304 answers are passed back untouched.
  if (answer.Status != 200) return;
  switch (kind) {
    case TFaultKind::XmlEntities:
      answer.Body = WithEntities(answer.Body);
      break;
    case TFaultKind::DeepXml:
      answer.Body = DeeplyNested(answer.Body);
      break;
    case TFaultKind::WrongNamespace:
      answer.Body = InWrongNamespace(answer.Body);
      break;
    case TFaultKind::BadUtf8:
      answer.Body = WithBrokenUtf8(answer.Body);
      break;
    case TFaultKind::Oversize: {
      // The root's start tag, then spaces until 50 MiB; streamed, so that no answer holds 50 MiB.
      const TRoot root = RootOf(answer.Body);
      // Keeps only the prolog and the root's start tag, so the padding follows an unclosed root.
      if (root.AfterStartTag > 0) answer.Body.truncate(root.AfterStartTag);
      // For example, a kept prefix of 200 bytes leaves PadBytes at 52428600, so the total comes to
      // exactly 50 MiB.
      answer.PadBytes = SimJmaOversizeBytes - answer.Body.size();
      answer.Chunked = second % 2 != 0;
      break;
    }
    default:
      break;
  }
}

std::vector<TSimJmaFeedEntry> SimJmaManyFeedEntries(const QString& dataUrl, TDateTime newest) {
  std::vector<TSimJmaFeedEntry> entries;
  entries.reserve(SimJmaManyEntries);
  for (int i = 0; i < SimJmaManyEntries; ++i) {
    // Entry i is sent i seconds before newest, so the list runs newest first.
    const TDateTime sent = IncMilliSecond(newest, -1000LL * i);
    // The file stamp is the UTC time, Japan time less SimJapanOffsetMs, as real file names use.
    const QString stamp = FormatDateTime(QStringLiteral("yyyymmddhhnnss"), IncMilliSecond(sent, -SimJapanOffsetMs));
    entries.push_back({QStringLiteral("震源・震度に関する情報"),
                       dataUrl + stamp + QStringLiteral("_9_VXSE53_010000.xml"), sent,
                       QStringLiteral("【震源・震度情報】地震がありました。")});
  }
  return entries;
}

// Each entry appears twice in a row, in the original order, so the result is twice the length.
std::vector<TSimJmaFeedEntry> SimJmaRepeatedFeedEntries(const std::vector<TSimJmaFeedEntry>& entries) {
  std::vector<TSimJmaFeedEntry> twice;
  for (const TSimJmaFeedEntry& entry : entries) {
    twice.push_back(entry);
    twice.push_back(entry);
  }
  return twice;
}
