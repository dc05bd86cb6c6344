/*
 * Ranks tsunami category codes from one table that gives each code a name, a severity level and a
 * display order. Levels feed the highest-level and in-force checks; orders sort items so warnings
 * precede advisories and forecasts, with lifts and unknown codes last. Names come from the table
 * when the code is known, else from the item's written name.
 */
#include "JmaTsunamiLevel.h"

#include <algorithm>
#include <array>

namespace {

struct TCategory {
  const char16_t* Code;
  const char16_t* Name;
  TJmaTsunamiLevel Level;
  // Order differs from Level: codes 50 and 60 are both None but ordered 4 and 5, so "津波警報解除" lists
  // before "津波注意報解除".
  int Order;  // display order, most severe first
};

constexpr std::array<TCategory, 10> Categories = {{
    {u"53", u"大津波警報", TJmaTsunamiLevel::MajorWarning, 0},
    {u"52", u"大津波警報", TJmaTsunamiLevel::MajorWarning, 0},
    {u"51", u"津波警報", TJmaTsunamiLevel::Warning, 1},
    {u"62", u"津波注意報", TJmaTsunamiLevel::Advisory, 2},
    {u"71", u"津波予報（若干の海面変動）", TJmaTsunamiLevel::Forecast, 3},
    {u"72", u"津波予報（若干の海面変動）", TJmaTsunamiLevel::Forecast, 3},
    {u"73", u"津波予報（若干の海面変動）", TJmaTsunamiLevel::Forecast, 3},
    {u"50", u"津波警報解除", TJmaTsunamiLevel::None, 4},
    {u"60", u"津波注意報解除", TJmaTsunamiLevel::None, 5},
    {u"00", u"", TJmaTsunamiLevel::None, 6},
}};
// Unknown codes share the order of "00", so they sort after every known code, lifts included.
constexpr int UnknownOrder = 6;

const TCategory* CategoryOfCode(const QString& code) {
  // Trimmed, so " 52 " still finds 大津波警報.
  const QString trimmed = code.trimmed();
  for (const TCategory& category : Categories)
    if (trimmed == QString::fromUtf16(category.Code)) return &category;
  return nullptr;
}

int OrderOf(const TJmaTsunamiItem& item) {
  const TCategory* category = CategoryOfCode(item.CategoryCode);
  return category ? category->Order : UnknownOrder;
}

}  // namespace

TJmaTsunamiLevel JmaTsunamiLevelOfCode(const QString& code) {
  const TCategory* category = CategoryOfCode(code);
  return category ? category->Level : TJmaTsunamiLevel::None;
}

QString JmaTsunamiLevelName(TJmaTsunamiLevel level) {
  switch (level) {
    case TJmaTsunamiLevel::MajorWarning:
      return QStringLiteral("大津波警報");
    case TJmaTsunamiLevel::Warning:
      return QStringLiteral("津波警報");
    case TJmaTsunamiLevel::Advisory:
      return QStringLiteral("津波注意報");
    case TJmaTsunamiLevel::Forecast:
      return QStringLiteral("津波予報");
    case TJmaTsunamiLevel::None:
      break;
  }
  return {};
}

QColor JmaTsunamiColor(TJmaTsunamiLevel level) {
  switch (level) {
    case TJmaTsunamiLevel::MajorWarning:
      return QColor(0xC8, 0x00, 0xFF);
    case TJmaTsunamiLevel::Warning:
      return QColor(0xFF, 0x28, 0x00);
    case TJmaTsunamiLevel::Advisory:
      return QColor(0xFA, 0xF5, 0x00);
    case TJmaTsunamiLevel::Forecast:
      return QColor(0x00, 0xAA, 0xFF);
    case TJmaTsunamiLevel::None:
      break;
  }
  return QColor(Qt::transparent);
}

QString JmaTsunamiCategoryName(const TJmaTsunamiItem& item) {
  // For "00" the table name is empty and the item yields ""; an unknown code falls back to the
  // written name, "津波注意報：発表" becoming "津波注意報".
  if (const TCategory* category = CategoryOfCode(item.CategoryCode)) return QString::fromUtf16(category->Name);
  QString name = item.CategoryName.trimmed();
  name.remove(QStringLiteral("：発表"));
  return name;
}

QStringList JmaTsunamiCategories(const QList<TJmaTsunamiItem>& items) {
  QList<TJmaTsunamiItem> sorted = items;
  // Stable, so items of equal order keep the document's order and their names appear in it.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TJmaTsunamiItem& a, const TJmaTsunamiItem& b) { return OrderOf(a) < OrderOf(b); });
  QStringList names;
  for (const TJmaTsunamiItem& item : sorted) {
    const QString name = JmaTsunamiCategoryName(item);
    // Codes 53 and 52 both give "大津波警報", which is listed once.
    if (!name.isEmpty() && !names.contains(name)) names.append(name);
  }
  return names;
}

TJmaTsunamiLevel JmaTsunamiHighestLevel(const QList<TJmaTsunamiItem>& items) {
  TJmaTsunamiLevel highest = TJmaTsunamiLevel::None;
  // The comparison follows the enum's declared order, None lowest; an empty list gives None.
  for (const TJmaTsunamiItem& item : items) highest = std::max(highest, JmaTsunamiLevelOfCode(item.CategoryCode));
  return highest;
}
