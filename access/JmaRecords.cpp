#include "JmaRecords.h"

#include <array>

namespace {

struct TTypeName {
  TJmaType Type;
  const char16_t* Code;
  const char16_t* Title;
};

// The Control/Title of each type; the trailing "a" of the tsunami titles is part of JMA's name.
constexpr std::array<TTypeName, 7> TypeNames = {{
    {TJmaType::VXSE51, u"VXSE51", u"震度速報"},
    {TJmaType::VXSE52, u"VXSE52", u"震源に関する情報"},
    {TJmaType::VXSE53, u"VXSE53", u"震源・震度に関する情報"},
    {TJmaType::VXSE61, u"VXSE61", u"顕著な地震の震源要素更新のお知らせ"},
    {TJmaType::VTSE41, u"VTSE41", u"津波警報・注意報・予報a"},
    {TJmaType::VTSE51, u"VTSE51", u"津波情報a"},
    {TJmaType::VTSE52, u"VTSE52", u"沖合の津波観測に関する情報"},
}};

}  // namespace

QString JmaTypeCode(TJmaType type) {
  for (const TTypeName& name : TypeNames)
    if (name.Type == type) return QString::fromUtf16(name.Code);
  return {};
}

TJmaType JmaTypeOfTitle(const QString& title) {
  const QString trimmed = title.trimmed();
  for (const TTypeName& name : TypeNames)
    if (trimmed == QString::fromUtf16(name.Title)) return name.Type;
  return TJmaType::Other;
}
