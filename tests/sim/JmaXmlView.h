#pragma once
// The simulator's JMA tests read documents and feeds as JMA's clients do: namespace-aware, with
// QXmlStreamReader, every element by its path of local names ("Report/Head/EventID").

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <cstdint>
#include <vector>

struct TXmlElement {
  QString Path;
  QString Namespace;
  QString Text;  // trimmed, for elements with text only
  QXmlStreamAttributes Attributes;
  const TXmlElement* Parent = nullptr;
};

class TXmlView {
 public:
  explicit TXmlView(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    QStringList path;
    // open holds the list indexes of the elements not yet closed; parents records, for each
    // element, the index of the one enclosing it, with SIZE_MAX for the root.
    std::vector<std::size_t> open;
    std::vector<std::size_t> parents;
    while (!reader.atEnd()) {
      reader.readNext();
      if (reader.isStartElement()) {
        path.append(reader.name().toString());
        open.push_back(FElements.size());
        parents.push_back(open.size() > 1 ? open[open.size() - 2] : SIZE_MAX);
        // For <a><b/><b/></a> this gives "a" and then "a/b" twice, both with parent index 0.
        FElements.push_back({path.join(u'/'), reader.namespaceUri().toString(), {}, reader.attributes(), nullptr});
      } else if (reader.isCharacters() && !open.empty()) {
        // Text can arrive in several pieces and is joined here, then trimmed once at the element's
        // end; characters outside the root are dropped.
        FElements[open.back()].Text += reader.text();
      } else if (reader.isEndElement()) {
        FElements[open.back()].Text = FElements[open.back()].Text.trimmed();
        path.removeLast();
        open.pop_back();
      }
    }
    if (reader.hasError()) FError = reader.errorString();
    // Parent pointers are set only after the parse because pushing onto FElements may move its
    // elements; on a parse error the elements read so far are kept.
    for (std::size_t i = 0; i < FElements.size(); ++i)
      if (parents[i] != SIZE_MAX) FElements[i].Parent = &FElements[parents[i]];
  }

  const QString& Error() const { return FError; }
  std::vector<const TXmlElement*> All(const QString& path) const {
    std::vector<const TXmlElement*> found;
    for (const TXmlElement& e : FElements)
      if (e.Path == path) found.push_back(&e);
    return found;
  }
  QStringList Texts(const QString& path) const {
    QStringList texts;
    for (const TXmlElement* e : All(path)) texts.append(e->Text);
    return texts;
  }
  // The first element's text, or "<none>" when there is none.
  QString Text(const QString& path) const {
    const auto found = All(path);
    return found.empty() ? QStringLiteral("<none>") : found.front()->Text;
  }
  // The text of the first element at parent's path + "/" + relative that lies inside parent, or "<none>".
  QString TextUnder(const TXmlElement* parent, const QString& relative) const {
    const QString path = parent->Path + u'/' + relative;
    // Several elements can share a path, so a candidate counts only if parent is among its
    // ancestors.
    for (const TXmlElement* e : All(path))
      for (const TXmlElement* up = e->Parent; up; up = up->Parent)
        if (up == parent) return e->Text;
    return QStringLiteral("<none>");
  }
  const TXmlElement* ElementUnder(const TXmlElement* parent, const QString& relative) const {
    const QString path = parent->Path + u'/' + relative;
    for (const TXmlElement* e : All(path))
      for (const TXmlElement* up = e->Parent; up; up = up->Parent)
        if (up == parent) return e;
    return nullptr;
  }
  QString Namespace(const QString& path) const {
    const auto found = All(path);
    return found.empty() ? QStringLiteral("<none>") : found.front()->Namespace;
  }
  QString Attribute(const QString& path, const char* name) const {
    const auto found = All(path);
    return found.empty() ? QStringLiteral("<none>") : found.front()->Attributes.value(QLatin1String(name)).toString();
  }

 private:
  std::vector<TXmlElement> FElements;
  QString FError;
};
