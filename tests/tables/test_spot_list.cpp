/*
 * Checks the station-list parser against a malformed fixture and built strings. Enabled rows
 * become records until a bad number, which ends the list with one error in the log; a pixel
 * leaving the image ends it too, and text without station rows gives nothing. It also checks that
 * GetSpotList copies MasterSpotList record by record, that ParseSpotListRows keeps disabled and
 * suspended rows, and that decimals parse the same under a German locale.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>

#include "Grid.h"
#include "LogCapture.h"
#include "SpotList.h"
#include "TextLines.h"

namespace {

QString SpotFixture() {
  QFile file(QStringLiteral(TREVLIN_TEST_FIXTURES "/tables/spotlist_malformed.csv"));
  // An unreadable fixture yields an empty string, so the tests fail on their counts rather than
  // here.
  return file.open(QIODevice::ReadOnly) ? DecodeUtf8Text(file.readAll()) : QString();
}

}  // namespace

TEST(SpotList, TakesEnabledRowsAndStopsAtABadNumber) {
  LogCapture log;
  const TSpotList list = ParseSpotList(SpotFixture());
  ASSERT_EQ(list.size(), 2u);
  const TTrevlinRec& first = *list[0];
  EXPECT_EQ(first.Index, 0);
  EXPECT_EQ(first.Name, QStringLiteral("岩見沢"));
  EXPECT_EQ(first.AreaIndex, 13);
  // X 100 from the row plus its OffsetX of -1 gives pixel column 99.
  EXPECT_EQ(first.GeoPoint, (TPointF{141.7754f, 43.1968f}));
  EXPECT_EQ(first.ScanPoint, (TPoint{99, 75}));  // OffsetX -1 moves the pixel left
  EXPECT_EQ(first.DispPoint, GeoToGrid(first.GeoPoint));
  EXPECT_EQ(first.Scale, 255);
  EXPECT_EQ(first.Color, 0u);
  EXPECT_EQ(first.Distance, 0.0f);
  const TTrevlinRec& second = *list[1];
  EXPECT_EQ(second.Index, 1);  // indices count accepted rows only
  EXPECT_EQ(second.Name, QStringLiteral("札幌"));
  EXPECT_EQ(second.ScanPoint, (TPoint{270, 81}));
  const auto records = log.Take();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].LogType, ltError);
  EXPECT_EQ(records[0].Message1, QStringLiteral("GetSpotList"));
}

TEST(SpotList, PixelOutsideTheImageEndsTheList) {
  // The row has 19 fields: latitude 35.0 and longitude 139.0 in the 12th and 13th, and X, Y,
  // OffsetX and OffsetY in the last four through arg.
  const QString good = QStringLiteral("1,0,x,A001,one,x,x,1,x,x,x,35.0,139.0,x,x,%1,%2,%3,%4\r\n");
  struct TCase {
    int X, Y, OffsetX, OffsetY;
  };
  // The first sum overflows 32 bits; the others leave the image by one pixel.
  for (const TCase c : {TCase{2147483647, 0, 2147483647, 0}, {351, 0, 1, 0}, {0, 399, 0, 1}, {0, 0, 0, -1}}) {
    LogCapture log;
    // The first row is pixel (10, 20) and always valid; the second carries the case. For example,
    // 351 + 1 gives 352, one past the last column, and 0 - 1 gives -1, one above the first row.
    const QString text = QStringLiteral("title\r\ncolumns\r\n") + good.arg(10).arg(20).arg(0).arg(0) +
                         good.arg(c.X).arg(c.Y).arg(c.OffsetX).arg(c.OffsetY);
    const TSpotList list = ParseSpotList(text);
    ASSERT_EQ(list.size(), 1u) << c.X << "+" << c.OffsetX << ", " << c.Y << "+" << c.OffsetY;
    EXPECT_EQ(list[0]->ScanPoint, (TPoint{10, 20}));
    // Each refusal writes exactly one log line.
    EXPECT_EQ(log.Take().size(), 1u);
  }
}

// The last text has a row of three fields, short of 19, so it is not a station row.
TEST(SpotList, TextWithoutStationRowsGivesAnEmptyList) {
  for (const char* text : {"", "title\r\n", "title\r\ncolumns\r\n", "title\r\ncolumns\r\n1,0,short\r\n"})
    EXPECT_TRUE(ParseSpotList(QString::fromUtf8(text)).empty()) << text;
}

TEST(SpotList, LaterListsAreIndependentCopiesOfTheMaster) {
  MasterSpotList = ParseSpotList(SpotFixture());
  // The master is altered after parsing, so the copies must carry these changed values, not
  // freshly parsed ones.
  MasterSpotList[0]->Scale = 42;
  MasterSpotList[1]->Average.Create(45000.5);
  TSpotList copy = GetSpotList();
  ASSERT_EQ(copy.size(), MasterSpotList.size());
  for (std::size_t i = 0; i < copy.size(); ++i) {
    // Each copy is a separate object: changing the copy's Scale afterwards leaves the master's at
    // 42.
    EXPECT_NE(copy[i].get(), MasterSpotList[i].get());
    EXPECT_EQ(copy[i]->Index, MasterSpotList[i]->Index);
    EXPECT_EQ(copy[i]->Name, MasterSpotList[i]->Name);
    EXPECT_EQ(copy[i]->ScanPoint, MasterSpotList[i]->ScanPoint);
    EXPECT_EQ(copy[i]->DispPoint, MasterSpotList[i]->DispPoint);
    EXPECT_EQ(copy[i]->Scale, MasterSpotList[i]->Scale);
    EXPECT_EQ(copy[i]->Average.CurrentTime, MasterSpotList[i]->Average.CurrentTime);
  }
  copy[0]->Scale = 60;
  EXPECT_EQ(MasterSpotList[0]->Scale, 42);
  ClearSpotList(copy);
  EXPECT_TRUE(copy.empty());
  // Clearing the global master as well keeps it from leaking into later tests.
  ClearSpotList(MasterSpotList);
  EXPECT_TRUE(MasterSpotList.empty());
}

TEST(SpotList, RowsForTheSimulatorIncludeDisabledStations) {
  const std::vector<TSpotListRow> rows = ParseSpotListRows(SpotFixture());
  // Every 19-field row with a position and a pixel, whatever its flags; not the bad latitude, not the
  // row without pixel.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(rows[0].Enabled);
  EXPECT_FALSE(rows[0].Suspended);
  EXPECT_EQ(rows[0].Code, QStringLiteral("TST001"));
  EXPECT_EQ(rows[0].X, 100);
  EXPECT_EQ(rows[0].OffsetX, -1);
  EXPECT_DOUBLE_EQ(rows[0].Latitude, 43.1968);
  EXPECT_FALSE(rows[1].Enabled);
  EXPECT_TRUE(rows[2].Suspended);
  EXPECT_EQ(rows[3].Code, QStringLiteral("TST006"));
  EXPECT_EQ(rows[3].OffsetY, 1);
  EXPECT_EQ(rows[4].Code, QStringLiteral("TST008"));
}

TEST(SpotList, DecimalPointWhateverTheUserLocale) {
  const QLocale saved;
  // The German locale writes decimals with a comma; the parser must still read "43.0621" as
  // 43.0621.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const TSpotList list = ParseSpotList(SpotFixture());
  // The default locale is restored before any assertion, so a failure cannot leave it German for
  // later tests.
  QLocale::setDefault(saved);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]->GeoPoint, (TPointF{141.3544f, 43.0621f}));
}
