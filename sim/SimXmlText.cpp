/*
 * Builds an XML document as one QString. Each call appends a line indented two spaces per open
 * element, and FOpen is a stack of open names that Close pops to write the matching end tag. Text
 * and attribute values pass through SimXmlEscaped, while element and attribute names are written
 * as given. Finish closes whatever is still open and converts the text to UTF-8.
 */
#include "SimXmlText.h"

#include <QList>

namespace {

QString StartTag(const char* name, TSimXmlAttributes attributes, bool empty = false) {
  QString tag = u'<' + QLatin1String(name);
  for (const auto& [attribute, value] : attributes)
    tag += u' ' + QLatin1String(attribute) + QStringLiteral("=\"") + SimXmlEscaped(value) + u'"';
  return tag + (empty ? QStringLiteral("/>") : QStringLiteral(">"));
}

QString EndTag(const char* name) { return QStringLiteral("</") + QLatin1String(name) + u'>'; }

bool AllowedInXml(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

QString SimXmlEscaped(const QString& text) {
  QString out;
  out.reserve(text.size());
  // Works on code points, so a surrogate pair is tested as one character against the allowed
  // ranges.
  for (const char32_t c : text.toUcs4()) {
    if (!AllowedInXml(c)) continue;
    switch (c) {
      case U'&':
        out += QStringLiteral("&amp;");
        break;
      case U'<':
        out += QStringLiteral("&lt;");
        break;
      case U'>':
        out += QStringLiteral("&gt;");
        break;
      case U'"':
        out += QStringLiteral("&quot;");
        break;
      default:
        out += QString::fromUcs4(&c, 1);
    }
  }
  return out;
}

TSimXml::TSimXml() : FText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) {}

// Two spaces per open element. Close pops before it indents, so each end tag lines up with its
// start tag.
void TSimXml::Indent() { FText += QString(static_cast<qsizetype>(FOpen.size()) * 2, u' '); }

void TSimXml::Open(const char* name, TSimXmlAttributes attributes) {
  Indent();
  FText += StartTag(name, attributes) + u'\n';
  FOpen.push_back(name);
}

void TSimXml::Close() {
  // Close with nothing open does nothing.
  if (FOpen.empty()) return;
  const char* name = FOpen.back();
  FOpen.pop_back();
  Indent();
  FText += EndTag(name) + u'\n';
}

void TSimXml::Leaf(const char* name, const QString& text, TSimXmlAttributes attributes) {
  Indent();
  FText += StartTag(name, attributes) + SimXmlEscaped(text) + EndTag(name) + u'\n';
}

void TSimXml::Empty(const char* name, TSimXmlAttributes attributes) {
  Indent();
  FText += StartTag(name, attributes, true) + u'\n';
}

// Here the pairs name child elements, not attributes, and each child's text is escaped.
void TSimXml::Line(const char* name, TSimXmlAttributes leaves) {
  Indent();
  FText += StartTag(name, {});
  for (const auto& [leaf, text] : leaves) FText += StartTag(leaf, {}) + SimXmlEscaped(text) + EndTag(leaf);
  FText += EndTag(name) + u'\n';
}

QByteArray TSimXml::Finish() {
  while (!FOpen.empty()) Close();
  return FText.toUtf8();
}
