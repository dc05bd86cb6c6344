#include "JmaDocumentParser.h"

#include <initializer_list>

#include "JmaBodyReader.h"
#include "JmaDateTime.h"
#include "JmaXmlReader.h"

namespace {

// The real largest document holds some 15,000 elements.
constexpr TJmaXmlLimits DocumentLimits{MaxJmaDocumentBytes, 200000};

// A tsunami document about two earthquakes lists both EventIDs ("20151114055157 20151114061750"); the
// first ties it to the documents issued before the second earthquake.
QString EventIdOf(const QString& text) {
  QString digits;
  for (const QChar c : text.trimmed()) {
    if (c.isSpace()) break;
    if (c >= u'0' && c <= u'9') digits += c;
  }
  return digits;
}

// Types without a serial leave it empty; anything but a plain count is no serial either.
int SerialOf(const QString& text) {
  bool ok = false;
  const int serial = text.toInt(&ok);
  return ok && serial > 0 ? serial : 0;
}

// A status or info type JMA does not define is none: the caller then neither alerts on the document nor
// takes it for a correction or a cancellation.
QString KnownOrEmpty(const QString& text, std::initializer_list<const char16_t*> known) {
  for (const char16_t* value : known)
    if (text == QStringView(value)) return text;
  return {};
}

void ReadControl(TJmaXmlReader& reader, TJmaDocument& doc) {
  while (reader.ReadNextStartElement()) {
    if (reader.Is(JmaReportNamespace, u"Title")) {
      doc.Title = reader.ReadElementText();
      doc.Type = JmaTypeOfTitle(doc.Title);
    } else if (reader.Is(JmaReportNamespace, u"DateTime")) {
      doc.SentText = reader.ReadElementText();
      doc.Sent = ParseJmaDateTime(doc.SentText);
    } else if (reader.Is(JmaReportNamespace, u"Status")) {
      doc.Status = KnownOrEmpty(reader.ReadElementText(), {u"通常", u"訓練", u"試験"});
    } else {
      reader.SkipCurrentElement();
    }
  }
}

void ReadHeadline(TJmaXmlReader& reader, TJmaDocument& doc) {
  while (reader.ReadNextStartElement()) {
    if (reader.Is(JmaHeadNamespace, u"Text"))
      doc.Headline = reader.ReadElementText();
    else
      reader.SkipCurrentElement();
  }
}

void ReadHead(TJmaXmlReader& reader, TJmaDocument& doc) {
  while (reader.ReadNextStartElement()) {
    if (reader.NamespaceUri() != QStringView(JmaHeadNamespace)) {
      reader.SkipCurrentElement();
    } else if (reader.Name() == u"Title") {
      doc.HeadTitle = reader.ReadElementText();
    } else if (reader.Name() == u"ReportDateTime") {
      doc.ReportTimeText = reader.ReadElementText();
      doc.ReportTime = ParseJmaDateTime(doc.ReportTimeText);
    } else if (reader.Name() == u"EventID") {
      doc.EventId = EventIdOf(reader.ReadElementText());
    } else if (reader.Name() == u"InfoType") {
      doc.InfoType = KnownOrEmpty(reader.ReadElementText(), {u"発表", u"訂正", u"取消"});
    } else if (reader.Name() == u"Serial") {
      doc.Serial = SerialOf(reader.ReadElementText());
    } else if (reader.Name() == u"Headline") {
      ReadHeadline(reader, doc);
    } else {
      reader.SkipCurrentElement();
    }
  }
}

// Reads the root's sections; false with the reason when the envelope is unusable.
bool ReadReport(TJmaXmlReader& reader, TJmaDocument& doc) {
  if (!reader.ReadNextStartElement()) return false;
  if (reader.Name() != u"Report") {
    reader.Fail(QStringLiteral("no Report"));
    return false;
  }
  const auto inNamespace = [&](const char16_t* uri) {
    if (reader.NamespaceUri() != QStringView(uri)) reader.Fail(QStringLiteral("wrong namespace"));
    return !reader.Failed();
  };
  if (!inNamespace(JmaReportNamespace)) return false;
  bool control = false, head = false;
  while (reader.ReadNextStartElement()) {
    if (reader.Name() == u"Control") {
      if (!inNamespace(JmaReportNamespace)) return false;
      ReadControl(reader, doc);
      control = true;
    } else if (reader.Name() == u"Head") {
      if (!inNamespace(JmaHeadNamespace)) return false;
      ReadHead(reader, doc);
      head = true;
    } else if (reader.Name() == u"Body" && doc.Type != TJmaType::Other) {
      if (!inNamespace(JmaSeismologyNamespace)) return false;
      ReadJmaBody(reader, doc);
    } else {
      reader.SkipCurrentElement();
    }
  }
  reader.ReadToEnd();
  if (reader.Failed()) return false;
  if (!control) reader.Fail(QStringLiteral("no Control"));
  if (!head) reader.Fail(QStringLiteral("no Head"));
  return !reader.Failed();
}

}  // namespace

bool ParseJmaDocument(const QByteArray& xml, TJmaDocument& doc, QString& error) {
  doc = {};
  TJmaXmlReader reader(xml, DocumentLimits);
  if (ReadReport(reader, doc)) return true;
  error = reader.Failed() ? reader.Error() : QStringLiteral("not XML");
  doc = {};
  return false;
}
