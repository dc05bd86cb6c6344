#include "JmaXmlReader.h"

#include <QStringDecoder>

namespace {

// The bytes as text when they are within the cap and well-formed UTF-8 (an initial byte-order mark is
// dropped); otherwise nothing, and the reason.
QString CheckedText(const QByteArray& bytes, const TJmaXmlLimits& limits, QString& error) {
  if (bytes.size() > limits.MaxBytes) {
    error = QStringLiteral("too large: %1 bytes").arg(bytes.size());
    return {};
  }
  // Stateless: a character cut off at the end is an error too, not left pending.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (!decoder.hasError()) return text;
  error = QStringLiteral("not UTF-8");
  return {};
}

}  // namespace

// Given as a whole, not added in pieces, so that the end of the text is the end of the document.
TJmaXmlReader::TJmaXmlReader(const QByteArray& bytes, const TJmaXmlLimits& limits)
    : FLimits(limits), FReader(CheckedText(bytes, limits, FError)) {}

QXmlStreamReader::TokenType TJmaXmlReader::Next() {
  if (Failed()) return QXmlStreamReader::Invalid;
  const QXmlStreamReader::TokenType token = FReader.readNext();
  switch (token) {
    case QXmlStreamReader::DTD:
      // Stopping here, before any reference can be read, is what keeps declared entities unexpanded.
      Fail(QStringLiteral("DTD refused"));
      break;
    case QXmlStreamReader::EntityReference:
      Fail(QStringLiteral("entity reference refused: %1").arg(FReader.name()));
      break;
    case QXmlStreamReader::StartElement:
      if (++FDepth > FLimits.MaxDepth)
        Fail(QStringLiteral("too deep"));
      else if (++FElements > FLimits.MaxElements)
        Fail(QStringLiteral("too many elements"));
      break;
    case QXmlStreamReader::EndElement:
      --FDepth;
      break;
    case QXmlStreamReader::Invalid:
      if (FElements == 0)
        Fail(QStringLiteral("not XML: %1").arg(FReader.errorString()));
      else if (FReader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        Fail(QStringLiteral("truncated"));
      else
        Fail(QStringLiteral("bad XML at line %1: %2").arg(FReader.lineNumber()).arg(FReader.errorString()));
      break;
    default:
      break;
  }
  return Failed() ? QXmlStreamReader::Invalid : token;
}

bool TJmaXmlReader::ReadNextStartElement() {
  for (;;) {
    switch (Next()) {
      case QXmlStreamReader::StartElement:
        return true;
      case QXmlStreamReader::EndElement:
      case QXmlStreamReader::EndDocument:
      case QXmlStreamReader::Invalid:
        return false;
      default:
        break;
    }
  }
}

QString TJmaXmlReader::ReadElementText() {
  QString text;
  return WalkToElementEnd(&text) ? text.trimmed() : QString();
}

void TJmaXmlReader::SkipCurrentElement() { WalkToElementEnd(nullptr); }

bool TJmaXmlReader::WalkToElementEnd(QString* text) {
  for (int depth = 1; depth > 0;) {
    switch (Next()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      case QXmlStreamReader::Characters:
        if (!text || depth > 1) break;
        // Nearly every value is one piece of text; only an entity or CDATA section splits one.
        if (text->isEmpty())
          *text = FReader.text().toString();
        else
          *text += FReader.text();
        if (text->size() > FLimits.MaxTextLength) Fail(QStringLiteral("text too long"));
        break;
      case QXmlStreamReader::EndDocument:
      case QXmlStreamReader::Invalid:
        return false;
      default:
        break;
    }
  }
  return true;
}

void TJmaXmlReader::ReadToEnd() {
  for (;;) {
    const QXmlStreamReader::TokenType token = Next();
    if (token == QXmlStreamReader::EndDocument || token == QXmlStreamReader::Invalid) return;
  }
}

bool TJmaXmlReader::Is(QStringView namespaceUri, QStringView name) const {
  return FReader.name() == name && FReader.namespaceUri() == namespaceUri;
}

QString TJmaXmlReader::Attribute(const char* name) const {
  return FReader.attributes().value(QLatin1StringView(name)).trimmed().toString();
}

void TJmaXmlReader::Fail(const QString& reason) {
  if (FError.isEmpty()) FError = reason;
}
