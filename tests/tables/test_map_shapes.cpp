// The built-in map shapes: their counts, which shape holds a place, and the loader's refusal of bytes
// that are not one whole, valid set.

#include <gtest/gtest.h>

#include <QSet>
#include <QtEndian>

#include "LogCapture.h"
#include "MapAreaLookup.h"
#include "MapShapes.h"
#include "Resources.h"

namespace {

// Looks up the shape holding a point and returns its code, or "-" when no shape holds it, so a
// miss compares like any other code. ShapeAt takes the point as (longitude, latitude) in x, y
// order, which is why lat and lon swap here.
QString CodeAt(const TMapShapes& shapes, double lat, double lon) {
  const TMapShape* shape = ShapeAt(shapes, QPointF(lon, lat));
  return shape ? shape->Code : QStringLiteral("-");
}

// The corners run from (left, top) around to (left, top + size), and the first point is not
// repeated at the end. For example, Square(3, 3, 4) spans 3 to 7 on both axes.
QPolygonF Square(double left, double top, double size) {
  return QPolygonF{
      {QPointF(left, top), QPointF(left + size, top), QPointF(left + size, top + size), QPointF(left, top + size)}};
}

// A square with a square hole and a second square apart from it.
TMapShape SquareWithHoleAndIsland() {
  // The rings are an outer square over 0..10, an inner square over 3..7 that acts as the hole, and
  // a detached square over 20..22. The final empty brace leaves Bounds to be set on the next line.
  TMapShape shape{QStringLiteral("1"), QStringLiteral("島"), {Square(0, 0, 10), Square(3, 3, 4), Square(20, 0, 2)}, {}};
  // Bounds cover x 0..22 and y 0..10, the union of the outer square and the island. The round-trip
  // test expects these exact bounds back.
  shape.Bounds = QRectF(0, 0, 22, 10);
  return shape;
}

// Overwrites four bytes already in the array with a little-endian 32-bit word, so at + 4 must not
// pass the array's end.
void PutWord(QByteArray& bytes, qsizetype at, std::uint32_t value) { qToLittleEndian(value, bytes.data() + at); }

}  // namespace

TEST(MapShapes, BuiltinSetsHoldEveryAreaAndPrefectureOnce) {
  const struct {
    const TMapShapes& shapes;
    int count;
  } sets[] = {{MapAreas(), 188}, {MapPrefectures(), 47}};
  for (const auto& set : sets) {
    ASSERT_EQ(static_cast<int>(set.shapes.size()), set.count);
    QSet<QString> codes;
    for (const TMapShape& shape : set.shapes) {
      codes.insert(shape.Code);
      EXPECT_FALSE(shape.Name.isEmpty()) << shape.Code.toStdString();
      EXPECT_FALSE(shape.Rings.empty()) << shape.Code.toStdString();
      // The box QRectF(122, 20, 32, 27) spans longitude 122..154 and latitude 20..47, so every
      // shape's bounds must fall inside it.
      EXPECT_TRUE(QRectF(122, 20, 32, 27).contains(shape.Bounds)) << shape.Code.toStdString();
    }
    // Counting distinct codes proves they are unique: a duplicate would leave the set smaller than
    // the shape count.
    EXPECT_EQ(codes.size(), set.count);
  }
  EXPECT_FALSE(MapLand().empty());
}

TEST(MapShapes, PlacesLieInTheirAreaAndPrefecture) {
  const struct {
    const char* place;
    double lat, lon;
    const char *area, *prefecture, *land;
  } cases[] = {
      {"新宿", 35.6938, 139.7034, "350", "13", "-"},
      {"輪島", 37.3906, 136.8992, "390", "17", "-"},
      {"那覇", 26.2125, 127.6809, "801", "47", "-"},
      {"遠州灘の沖", 34.0, 138.0, "-", "-", "-"},
      {"日本海の真ん中", 40.0, 135.0, "-", "-", "-"},
      // Outside JMA's areas: the land set carries them (Natural Earth counts 国後島 to Russia, 643).
      {"ソウル", 37.5665, 126.9780, "-", "-", "410"},
      {"国後島", 44.0, 145.7, "-", "-", "643"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    // Each place is checked against all three sets, with "-" expected where no shape holds it. Sea
    // points fall in no set, and the two places outside the areas fall only in the land set.
    EXPECT_EQ(CodeAt(MapAreas(), c.lat, c.lon), QString::fromUtf8(c.area));
    EXPECT_EQ(CodeAt(MapPrefectures(), c.lat, c.lon), QString::fromUtf8(c.prefecture));
    EXPECT_EQ(CodeAt(MapLand(), c.lat, c.lon), QString::fromUtf8(c.land));
  }
  const TMapShape* tokyo = ShapeAt(MapAreas(), QPointF(139.7034, 35.6938));
  ASSERT_NE(tokyo, nullptr);
  // Beyond the codes, the names stored with the shapes come back unchanged from the lookup.
  EXPECT_EQ(tokyo->Name, QStringLiteral("東京都２３区"));
  EXPECT_EQ(ShapeAt(MapAreas(), QPointF(136.8992, 37.3906))->Name, QStringLiteral("石川県能登"));
}

TEST(MapShapes, HolesAreOutAndEveryPartIsIn) {
  const TMapShape shape = SquareWithHoleAndIsland();
  const struct {
    QPointF point;
    bool inside;
  } cases[] = {{{1, 1}, true}, {{5, 5}, false}, {{8, 5}, true}, {{21, 1}, true}, {{15, 5}, false}, {{-1, 5}, false}};
  for (const auto& c : cases) EXPECT_EQ(ShapeContains(shape, c.point), c.inside) << c.point.x() << "," << c.point.y();
}

TEST(MapShapes, EncodedShapesReadBackToTheMillionthOfADegree) {
  const TMapShape shape = SquareWithHoleAndIsland();
  const TMapShapes read = ParseMapShapes(EncodeMapShapes({shape}), QStringLiteral("test"));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Code, shape.Code);
  EXPECT_EQ(read[0].Name, shape.Name);
  EXPECT_EQ(read[0].Rings, shape.Rings);
  EXPECT_EQ(read[0].Bounds, shape.Bounds);
  const TMapShapes fine = ParseMapShapes(
      EncodeMapShapes({{"a", "b", {QPolygonF{{{1.2345674, 2}, {3, 4}, {5, 6}}}}, {}}}), QStringLiteral("test"));
  ASSERT_EQ(fine.size(), 1u);
  // The seventh decimal of 1.2345674 is dropped: stored to the millionth of a degree, the
  // longitude reads back as 1.234567.
  EXPECT_DOUBLE_EQ(fine[0].Rings[0][0].x(), 1.234567);
}

TEST(MapShapes, BytesThatAreNotOneWholeSetGiveNothingAndALogLine) {
  const QByteArray valid = EncodeMapShapes({SquareWithHoleAndIsland()});
  // The real built-in resource joins the cases, so a truncated genuine file must be refused as
  // well as the synthetic damage.
  const QByteArray builtin = *GetStreamFromResource(QStringLiteral("MapAreas"));
  // Offsets: magic 0, version 4, shape count 8, code size 12, code 14, name size 15, name 17, ring count
  // 20, first ring's point count 24, its first longitude 28.
  const auto changed = [&valid](qsizetype at, std::uint32_t word) {
    // Each variant starts from a fresh copy of the valid bytes, so only the one field under test
    // differs.
    QByteArray bytes = valid;
    PutWord(bytes, at, word);
    return bytes;
  };
  const auto withByte = [&valid](qsizetype at, char byte) {
    QByteArray bytes = valid;
    bytes[at] = byte;
    return bytes;
  };
  // Offsets follow the layout above. Writing 2 at offset 8 promises a second shape that never
  // follows. Writing 2 at offset 24 makes the first ring two points long. Offset 32 is the first
  // latitude, four bytes after the first longitude, and 181000000 millionths is 181 degrees.
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"garbage", QByteArray(5000, '\x5A')},
      {"header only", valid.left(12)},
      {"cut in the magic", valid.left(3)},
      {"cut in the name", valid.left(18)},
      {"cut in a point", valid.left(valid.size() - 3)},
      {"one byte short", valid.chopped(1)},
      {"a byte too many", valid + '\0'},
      {"wrong magic", withByte(0, 'X')},
      {"next version", changed(4, MapShapesVersion + 1)},
      {"shape count huge", changed(8, 0xFFFFFFFFu)},
      {"shape count one more", changed(8, 2)},
      {"ring count huge", changed(20, 0x7FFFFFFFu)},
      {"point count huge", changed(24, 0xFFFFFFF0u)},
      {"ring of two points", changed(24, 2)},
      {"longitude beyond 180", changed(28, 181000000u)},
      {"latitude the most negative", changed(32, 0x80000000u)},
      {"the built-in areas cut in half", builtin.left(builtin.size() / 2)},
  };
  for (const auto& c : cases) {
    // A fresh capture per case: each refusal must log exactly one error, and its second message
    // must start with the source name passed to the parser.
    LogCapture log;
    EXPECT_TRUE(ParseMapShapes(c.bytes, QStringLiteral("MapTest")).empty()) << c.what;
    const auto records = log.Take();
    ASSERT_EQ(records.size(), 1u) << c.what;
    EXPECT_EQ(records[0].LogType, ltError) << c.what;
    EXPECT_TRUE(records[0].Message2.startsWith(QStringLiteral("MapTest: "))) << c.what;
  }
}
