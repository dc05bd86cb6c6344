#pragma once
// A guarded reader of JMA's XML (documents and the Atom feed) over QXmlStreamReader. The bytes must be
// UTF-8 within a size cap; a DTD, an entity reference the reader cannot resolve, nesting beyond a depth
// limit, too many elements or an overlong text stop the reading with a reason. So no entity is ever
// expanded and a hostile body costs at most one linear pass over capped bytes.

#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

inline constexpr char16_t JmaReportNamespace[] = u"http://xml.kishou.go.jp/jmaxml1/";
inline constexpr char16_t JmaHeadNamespace[] = u"http://xml.kishou.go.jp/jmaxml1/informationBasis1/";
inline constexpr char16_t JmaSeismologyNamespace[] = u"http://xml.kishou.go.jp/jmaxml1/body/seismology1/";
inline constexpr char16_t JmaElementBasisNamespace[] = u"http://xml.kishou.go.jp/jmaxml1/elementBasis1/";
inline constexpr char16_t AtomNamespace[] = u"http://www.w3.org/2005/Atom";

struct TJmaXmlLimits {
  qsizetype MaxBytes;
  int MaxElements;
  int MaxDepth = 64;
  qsizetype MaxTextLength = 64 * 1024;  // one element's text; JMA's longest comment is a few KB
};

class TJmaXmlReader {
 public:
  TJmaXmlReader(const QByteArray& bytes, const TJmaXmlLimits& limits);

  // As QXmlStreamReader's: true at the start of the current element's next child, false at the
  // current element's end, at the end of the document or on failure.
  bool ReadNextStartElement();
  // The current element's text, trimmed; the text of child elements is left out. The reader ends on
  // the element's end.
  QString ReadElementText();
  void SkipCurrentElement();
  // Reads past the root's end, so that anything after it is still checked.
  void ReadToEnd();

  bool Is(QStringView namespaceUri, QStringView name) const;
  QStringView Name() const { return FReader.name(); }
  QStringView NamespaceUri() const { return FReader.namespaceUri(); }
  QString Attribute(const char* name) const;  // trimmed; "" when absent

  // Marks the reading as failed; the first reason is kept.
  void Fail(const QString& reason);
  bool Failed() const { return !FError.isEmpty(); }
  const QString& Error() const { return FError; }

 private:
  QXmlStreamReader::TokenType Next();
  // To the current element's end, collecting its own text (not its children's) when asked; false when the
  // document ends or fails first.
  bool WalkToElementEnd(QString* text);

  TJmaXmlLimits FLimits;
  QString FError;  // before FReader: the constructor fills it while it sets FReader up
  QXmlStreamReader FReader;
  int FDepth = 0;
  int FElements = 0;
};
