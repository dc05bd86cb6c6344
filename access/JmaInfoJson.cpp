/*
 * Turns a document into one JSON line for the headless trace, with the keys always in the same
 * order. TJsonObjectText appends each member as text in call order, and the helpers supply each
 * value's finished text: strings escaped by Qt's writer, numbers in shortest form or null, arrays
 * joined with commas. Areas are gathered from every prefecture and ordered strongest first;
 * tsunami categories are taken once per name and ordered most severe first.
 */
#include "JmaInfoJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "JmaDateTime.h"

namespace {

// Writes an object's members in the order they are added (QJsonObject would sort them).
class TJsonObjectText {
 public:
  void Add(const char* key, const QByteArray& value) {
    // The first member opens the brace and each later one starts with a comma; the key is written
    // unescaped, so it must be plain text, as every literal passed here is.
    FText += FText.isEmpty() ? '{' : ',';
    FText += '"';
    FText += key;
    FText += "\":";
    FText += value;
  }
  // The text is left unchanged, so this can be called again; with no member added the result is
  // {}.
  QByteArray Close() const { return FText.isEmpty() ? QByteArray("{}") : FText + '}'; }

 private:
  QByteArray FText;
};

// Qt's writer escapes the text; only its array brackets are cut off.
QByteArray JsonString(const QString& text) {
  // For a"b the writer gives ["a\"b"]; chopped(1) drops the closing bracket and mid(1) the opening
  // one, leaving "a\"b".
  return QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
}

// Whole numbers without ".0", others in their shortest exact text: 10, 32.7.
QByteArray JsonNumber(std::optional<double> value) {
  if (!value) return QByteArrayLiteral("null");
  // 'f' keeps the text free of an exponent, and the shortest precision gives the fewest digits
  // that read back as the same double.
  return QByteArray::number(*value, 'f', QLocale::FloatingPointShortest);
}

QByteArray JsonArray(const QList<QByteArray>& values) { return '[' + values.join(',') + ']'; }

QByteArray AreasJson(const TJmaDocument& doc) {
  std::vector<const TJmaArea*> areas;
  for (const TJmaPref& pref : doc.Prefs)
    for (const TJmaArea& area : pref.Areas) areas.push_back(&area);
  // Higher JmaIntensityRank first; the stable sort keeps areas of equal rank in the document's
  // order.
  std::stable_sort(areas.begin(), areas.end(), [](const TJmaArea* a, const TJmaArea* b) {
    return JmaIntensityRank(a->MaxInt) > JmaIntensityRank(b->MaxInt);
  });
  QList<QByteArray> items;
  for (const TJmaArea* area : areas) {
    TJsonObjectText item;
    item.Add("code", JsonString(area->Code));
    item.Add("name", JsonString(area->Name));
    item.Add("maxIntensity", JsonString(area->MaxInt));
    items.append(item.Close());
  }
  return JsonArray(items);
}

struct TCategorySeverity {
  const char16_t* Code;
  int Severity;  // 0 the most severe
};

// 53 is a major warning's first issue, 52 its continuation; 72 and 73 are the slight-change forecast
// left after an advisory or a warning was lifted.
constexpr std::array<TCategorySeverity, 9> CategorySeverities{{
    {u"53", 0},
    {u"52", 0},
    {u"51", 1},
    {u"62", 2},
    {u"71", 3},
    {u"72", 3},
    {u"73", 3},
    {u"50", 4},
    {u"60", 5},
}};
constexpr int UnknownSeverity = 6;

int SeverityOf(const QString& code) {
  for (const TCategorySeverity& category : CategorySeverities)
    if (code == QStringView(category.Code)) return category.Severity;
  return UnknownSeverity;
}

QByteArray TsunamiJson(const TJmaDocument& doc) {
  // Only these two types give categories; every other type, VTSE52 included, gives an empty array.
  if (doc.Type != TJmaType::VTSE41 && doc.Type != TJmaType::VTSE51) return QByteArrayLiteral("[]");
  struct TNamed {
    int Severity;
    QString Name;
  };
  std::vector<TNamed> categories;
  for (const TJmaTsunamiItem& item : doc.Tsunami) {
    QString name = item.CategoryName;
    // The suffix is three characters long; trimming then removes whitespace that was around it.
    if (name.endsWith(u"：発表")) name.chop(3);
    name = name.trimmed();
    const bool seen = std::any_of(categories.begin(), categories.end(),
                                  [&](const TNamed& category) { return category.Name == name; });
    // The first item with a name decides its severity; empty names are dropped.
    if (!name.isEmpty() && !seen) categories.push_back({SeverityOf(item.CategoryCode), name});
  }
  // Stable, so categories of equal severity keep the order they first appeared in; unknown codes
  // (severity 6) come last.
  std::stable_sort(categories.begin(), categories.end(),
                   [](const TNamed& a, const TNamed& b) { return a.Severity < b.Severity; });
  QList<QByteArray> names;
  for (const TNamed& category : categories) names.append(JsonString(category.Name));
  return JsonArray(names);
}

}  // namespace

QByteArray JmaInfoJsonLine(const TJmaDocument& doc, const QString& mode) {
  const TJmaHypocentre& hypocentre = doc.Hypocentre;
  // For a document of type Other, the type is taken from its title instead.
  const TJmaType type = doc.Type != TJmaType::Other ? doc.Type : JmaTypeOfTitle(doc.Title);
  TJsonObjectText line;
  line.Add("call", JsonString(QStringLiteral("JmaInfo")));
  line.Add("type", JsonString(JmaTypeCode(type)));
  line.Add("eventId", JsonString(doc.EventId));
  line.Add("serial", QByteArray::number(doc.Serial));
  line.Add("infoType", JsonString(doc.InfoType));
  line.Add("status", JsonString(doc.Status));
  line.Add("title", JsonString(doc.Title));
  line.Add("reportTime", JsonString(JmaDateTimeText(doc.ReportTime)));
  line.Add("originTime", JsonString(JmaDateTimeText(hypocentre.OriginTime)));
  line.Add("region", JsonString(hypocentre.Name));
  line.Add("latitude", JsonNumber(hypocentre.Latitude));
  line.Add("longitude", JsonNumber(hypocentre.Longitude));
  line.Add("depthKm", JsonNumber(hypocentre.DepthKm));
  line.Add("magnitude", JsonNumber(hypocentre.Magnitude));
  line.Add("magnitudeText", JsonString(hypocentre.MagnitudeText));
  line.Add("maxIntensity", JsonString(doc.MaxInt));
  line.Add("areas", AreasJson(doc));
  line.Add("tsunami", TsunamiJson(doc));
  line.Add("mode", JsonString(mode));
  return line.Close();
}
