/*
 * Maps JMA document types to their codes and Control/Title texts, and intensity codes to ranks, by
 * linear search over two fixed tables. JmaTypeCode and JmaTypeOfTitle read the same title table in
 * opposite directions, and JmaIntensityRank reads the intensity table.
 */
#include "JmaRecords.h"

#include <array>

namespace {

struct TJmaTitle {
  TJmaType Type;
  const char16_t* Code;
  const char16_t* Title;
};

// Control/Title is fixed per type; the trailing "a" of the tsunami titles belongs to the name.
constexpr std::array<TJmaTitle, 7> JmaTitles{{
    {TJmaType::VXSE51, u"VXSE51", u"震度速報"},
    {TJmaType::VXSE52, u"VXSE52", u"震源に関する情報"},
    {TJmaType::VXSE53, u"VXSE53", u"震源・震度に関する情報"},
    {TJmaType::VXSE61, u"VXSE61", u"顕著な地震の震源要素更新のお知らせ"},
    {TJmaType::VTSE41, u"VTSE41", u"津波警報・注意報・予報a"},
    {TJmaType::VTSE51, u"VTSE51", u"津波情報a"},
    {TJmaType::VTSE52, u"VTSE52", u"沖合の津波観測に関する情報"},
}};

// Index + 1 is the rank.
constexpr std::array<const char16_t*, 9> IntensityCodes{u"1", u"2", u"3", u"4", u"5-", u"5+", u"6-", u"6+", u"7"};

}  // namespace

QString JmaTypeCode(TJmaType type) {
  for (const TJmaTitle& title : JmaTitles)
    if (title.Type == type) return QString::fromUtf16(title.Code);
  return {};
}

TJmaType JmaTypeOfTitle(const QString& title) {
  // Only surrounding whitespace is forgiven; otherwise the match is exact, so a tsunami title
  // without its trailing "a" falls to Other.
  const QString trimmed = title.trimmed();
  for (const TJmaTitle& known : JmaTitles)
    if (trimmed == QStringView(known.Title)) return known.Type;
  return TJmaType::Other;
}

// No trimming here: "5+" sits at index 5 and ranks 6, while "", " 5+" or "5弱" rank 0, below "1".
int JmaIntensityRank(const QString& code) {
  for (std::size_t i = 0; i < IntensityCodes.size(); ++i)
    if (code == QStringView(IntensityCodes[i])) return static_cast<int>(i) + 1;
  return 0;
}
