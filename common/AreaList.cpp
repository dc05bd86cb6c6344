/*
 * Turns a resource text into owned area records, one per well-formed line, each tagged with its
 * line number as Index. The per-frame cycle then works on that same list: ResetAreaList restores
 * file order by Index, and SortAreaList reorders by Scale.
 */
#include "AreaList.h"

#include <QStringList>
#include <algorithm>

#include "Convert.h"
#include "Log.h"
#include "Resources.h"
#include "TextLines.h"

// Every field is cleared, so a reused record carries nothing from an earlier area.
void TAreaRec::Create(std::int32_t aIndex) {
  Index = aIndex;
  Code = 0;
  Name.clear();
  APoint = {};
  Scale = 0;
  Color = 0;
  NameList.reset();
}

// Index, Code, Name and APoint stay as they are, so the area keeps its identity and position
// across frames; only the frame's values are dropped.
void TAreaRec::Reset() {
  Scale = 0;
  Color = 0;
  NameList.reset();
}

void TAreaRec::SortNameListByScale() {
  // With no name list, or fewer than two entries, there is nothing to order.
  if (!NameList || NameList->size() < 2) return;
  std::sort(NameList->begin(), NameList->end(),
            [](const TNameListRec& a, const TNameListRec& b) { return a.Scale < b.Scale; });
}

void TAreaRec::Free() { NameList.reset(); }

TAreaList ParseAreaList(const QString& text) {
  TAreaList list;
  const QStringList lines = SplitLines(text);
  for (int i = 0; i < lines.size(); ++i) {
    const QStringList fields = TrimControls(lines[i]).split(u',');
    if (fields.size() != 4) continue;
    auto area = std::make_unique<TAreaRec>();
    area->Create(i);
    area->Code = StrToIntOrZero(fields[0]);
    area->Name = fields[1];
    // The point takes the fourth field (longitude) first and the third (latitude) second.
    area->APoint = {StrToFloatOrZero(fields[3]), StrToFloatOrZero(fields[2])};
    list.push_back(std::move(area));
  }
  return list;
}

TAreaList GetAreaList() {
  const QString text = GetStringFromResource(QStringLiteral("AreaList"));
  // The empty text is still parsed, so a missing resource yields an empty list rather than a
  // failure.
  if (text.isEmpty()) AddErrorLog(QStringLiteral("GetAreaList"), QStringLiteral("the resource AreaList is missing"));
  return ParseAreaList(text);
}

// Swapping with an empty list frees the records and the vector's storage as well.
void ClearAreaList(TAreaList& list) { TAreaList().swap(list); }

void ResetAreaList(TAreaList& list) {
  for (auto& area : list) area->Reset();
  // Each Index is a distinct line number, so this order is total even though std::sort is not
  // stable.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Index < b->Index; });
}

void SortAreaList(TAreaList& list) {
  for (auto& area : list) area->SortNameListByScale();
  // Areas of equal Scale come out in no fixed order, because std::sort is not stable.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Scale > b->Scale; });
}
