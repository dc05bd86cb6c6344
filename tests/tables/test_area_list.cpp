/*
 * Tests the area-list routines: parsing area CSV text into records, sorting a list strongest
 * first, resetting it to file order, and clearing it, plus the per-record Create, Free and
 * SortNameListByScale operations. Parsing is checked against a malformed fixture file. The sort
 * and reset checks run on in-memory lists from a helper that gives every area an out-of-order name
 * list, so sorting shows up both in the area order and inside each name list.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "AreaList.h"
#include "TextLines.h"

namespace {

// Builds one area per given scale, indexed 0, 1, 2… in argument order. Each area gets the same
// colour and a name list whose scales 60, 45, 52 are not in order.
TAreaList AreasWithScales(std::initializer_list<int> scales) {
  TAreaList list;
  int i = 0;
  for (int scale : scales) {
    auto area = std::make_unique<TAreaRec>();
    area->Create(i++);
    area->Scale = scale;
    area->Color = 0xFF123456;
    area->NameList = std::make_unique<std::vector<TNameListRec>>(
        std::vector<TNameListRec>{{QStringLiteral("a"), 60}, {QStringLiteral("b"), 45}, {QStringLiteral("c"), 52}});
    list.push_back(std::move(area));
  }
  return list;
}

}  // namespace

// Only two records survive the malformed fixture, and the second carries Index 4, so skipped lines
// still advance the index. Empty text yields an empty list.
TEST(AreaList, LinesWithoutFourFieldsAreSkippedButCounted) {
  QFile file(QStringLiteral(TREVLIN_TEST_FIXTURES "/tables/arealist_malformed.csv"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const TAreaList list = ParseAreaList(DecodeUtf8Text(file.readAll()));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Index, 0);
  EXPECT_EQ(list[0]->Code, 100);
  EXPECT_EQ(list[0]->Name, QStringLiteral("石狩地方北部"));
  EXPECT_EQ(list[0]->APoint, (TPointF{141.4953f, 43.4152f}));
  EXPECT_EQ(list[0]->NameList, nullptr);
  EXPECT_EQ(list[1]->Index, 4);
  EXPECT_EQ(list[1]->Code, 105);
  EXPECT_EQ(list[1]->APoint, (TPointF{0, 42.2715f}));  // a field that is no number reads as 0
  EXPECT_TRUE(ParseAreaList(QString()).empty());
}

// Scales 40, 75, 0, 75 at indexes 0 to 3: after sorting, the two 75s lead, then index 0 (scale
// 40), then index 2 (scale 0). Every name list ends up in ascending scale order 45, 52, 60.
TEST(AreaList, SortPutsTheStrongestFirstAndResetRestoresFileOrder) {
  TAreaList list = AreasWithScales({40, 75, 0, 75});
  SortAreaList(list);
  EXPECT_EQ(list[0]->Scale, 75);
  EXPECT_EQ(list[1]->Scale, 75);
  EXPECT_EQ(list[2]->Index, 0);
  EXPECT_EQ(list[3]->Index, 2);
  for (const auto& area : list) {
    ASSERT_NE(area->NameList, nullptr);
    EXPECT_EQ((*area->NameList)[0].Scale, 45);
    EXPECT_EQ((*area->NameList)[1].Scale, 52);
    EXPECT_EQ((*area->NameList)[2].Scale, 60);
  }
  // Reset restores indexes 0 to 3 and clears Scale, Color and NameList.
  ResetAreaList(list);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i]->Index, i);
    EXPECT_EQ(list[i]->Scale, 0);
    EXPECT_EQ(list[i]->Color, 0u);
    EXPECT_EQ(list[i]->NameList, nullptr);
  }
  ClearAreaList(list);
  EXPECT_TRUE(list.empty());
}

TEST(AreaList, AreaRecordOperations) {
  TAreaRec area;
  area.Create(7);
  EXPECT_EQ(area.Index, 7);
  area.NameList = std::make_unique<std::vector<TNameListRec>>(std::vector<TNameListRec>{{QStringLiteral("x"), 60}});
  area.SortNameListByScale();  // one entry: left alone
  EXPECT_EQ(area.NameList->size(), 1u);
  area.Free();
  EXPECT_EQ(area.NameList, nullptr);
  area.SortNameListByScale();  // no list: nothing to do
}

// Each list operation must accept an empty list.
TEST(AreaList, OperationsOnAnEmptyListDoNothing) {
  TAreaList list;
  ResetAreaList(list);
  SortAreaList(list);
  ClearAreaList(list);
  EXPECT_TRUE(list.empty());
}
