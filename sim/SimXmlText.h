#pragma once
// XML written as text, element by element, indented two spaces: every text and attribute escaped,
// characters XML 1.0 forbids left out, UTF-8 out. Text rather than QXmlStreamWriter, because JMA's
// documents declare their namespaces in a fixed way (the same namespace as default and as "jmx" on the
// root, a new default on Head and Body) that the writer would rearrange.

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

using TSimXmlAttributes = std::initializer_list<std::pair<const char*, QString>>;

class TSimXml {
 public:
  // Starts with the XML declaration.
  TSimXml();
  void Open(const char* name, TSimXmlAttributes attributes = {});
  void Close();
  // <name attributes>text</name> on a line of its own.
  void Leaf(const char* name, const QString& text, TSimXmlAttributes attributes = {});
  // <name attributes/>
  void Empty(const char* name, TSimXmlAttributes attributes);
  // An element whose children are all leaves, on one line: <Area><Name>..</Name><Code>..</Code></Area>.
  void Line(const char* name, TSimXmlAttributes leaves);
  // Closes every element still open.
  QByteArray Finish();

 private:
  void Indent();
  QString FText;
  std::vector<const char*> FOpen;
};

// The text with &, <, >, " escaped and the characters XML 1.0 forbids (controls but tab and line
// breaks, lone surrogates, U+FFFE/U+FFFF) left out.
QString SimXmlEscaped(const QString& text);
