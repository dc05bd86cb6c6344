/*
 * Tests the conversion between colours and the 100 scale indexes of ScaleColors. A conversion
 * tries an exact table first, then the candidate list of the colour's cell in ColorCells (loaded
 * by CreateColorBlock), and falls back to a full search that FullColorSearchCount counts.
 * NearestIndex gives the answer the full table would give, so it serves as the reference. Also
 * covered: the cell file loader, class and intensity texts, scale colours, text contrast, and two
 * threads converting at once. The fixture reloads the built-in cells before and after every test,
 * so tests that free or overwrite them leave nothing behind.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <thread>
#include <vector>

#include "ColorScale.h"
#include "LogCapture.h"

namespace {

// Reloading in both SetUp and TearDown means each test starts with, and leaves behind, the
// built-in cells.
class ColorScaleTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateColorBlock(); }
  void TearDown() override { CreateColorBlock(); }
};

// Returns an empty string when the fixture cannot be opened.
QString Fixture(const char* name) {
  QFile file(QStringLiteral(TREVLIN_TEST_FIXTURES "/tables/") + QLatin1String(name));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The index the whole table would give: the first of the nearest reference colours.
int NearestIndex(TAlphaColor color, std::int64_t& squaredDistance) {
  int best = -1;
  squaredDistance = INT64_MAX;
  for (int i = 0; i < 100; ++i) {
    // The components are converted to int before subtracting, so the differences can go negative
    // without wrapping.
    const std::int64_t dr = int(RedOf(color)) - RedOf(ScaleColors[i]);
    const std::int64_t dg = int(GreenOf(color)) - GreenOf(ScaleColors[i]);
    const std::int64_t db = int(BlueOf(color)) - BlueOf(ScaleColors[i]);
    const std::int64_t d = dr * dr + dg * dg + db * db;
    if (d < squaredDistance) {
      squaredDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

// Covers colours from the exact table, colours that several indexes share, and 0xFF0003CF, which
// is a few units off index 0's colour and still maps to 0.
TEST_F(ColorScaleTest, ExactAndSharedColoursConvertToTheirIndex) {
  const struct {
    TAlphaColor color;
    int scale;
  } cases[] = {{0xFF0000CD, 0},  {0xFF00CF8B, 20}, {0xFF1EF453, 26}, {0xFF86FE15, 36},
               {0xFFFDFC00, 49}, {0xFFDBFF06, 44}, {0xFFAF0000, 99}, {0xFF0003CF, 0}};
  for (const auto& c : cases) EXPECT_EQ(ColorToIndexScale(c.color), c.scale) << std::hex << c.color;
}

// Where neighbouring indexes share a colour, the answer is the lowest of them, found by walking
// back. An unchanged counter shows that no reference colour needed the full search, with alpha set
// or cleared.
TEST_F(ColorScaleTest, EveryReferenceColourGivesItsFirstIndexWithoutFullSearch) {
  const std::int64_t before = FullColorSearchCount.load();
  for (int i = 0; i < 100; ++i) {
    int first = i;
    while (first > 0 && ScaleColors[first - 1] == ScaleColors[i]) --first;
    EXPECT_EQ(ColorToIndexScale(ScaleColors[i]), first) << i;
    // Alpha plays no part in the search.
    EXPECT_EQ(ColorToIndexScale(ScaleColors[i] & 0x00FFFFFF), first) << i;
  }
  EXPECT_EQ(FullColorSearchCount.load(), before);
}

// Steps of 3 per component give 86³ colours. Every one within distance 32 (a squared distance of
// 1024) of a reference colour, and not in the exact table, must match the full search.
TEST_F(ColorScaleTest, CellSearchAgreesWithTheFullSearchWithinTheAcceptanceDistance) {
  for (int r = 0; r < 256; r += 3)
    for (int g = 0; g < 256; g += 3)
      for (int b = 0; b < 256; b += 3) {
        const TAlphaColor color = MakeColor(0xFF, r, g, b);
        std::int64_t d2 = 0;
        const int nearest = NearestIndex(color, d2);
        bool exact = false;
        for (const auto& e : ExactScaleColors) exact = exact || e.Color == color;
        if (d2 <= 32 * 32 && !exact) {
          ASSERT_EQ(ColorToIndexScale(color), nearest) << std::hex << color;
        }
      }
}

// Black's cell has no candidates, so it costs one full search. 0xFF00FFFF has candidates but none
// near enough, so it costs a second one.
TEST_F(ColorScaleTest, ColourOfAnEmptyCellIsSearchedInFullAndCounted) {
  const std::int64_t before = FullColorSearchCount.load();
  std::int64_t d2 = 0;
  EXPECT_EQ(ColorToIndexScale(0xFF000000), NearestIndex(0xFF000000, d2));
  EXPECT_EQ(FullColorSearchCount.load(), before + 1);
  // Far from every reference colour although its cell has candidates: full search too.
  EXPECT_EQ(ColorToIndexScale(0xFF00FFFF), NearestIndex(0xFF00FFFF, d2));
  EXPECT_EQ(FullColorSearchCount.load(), before + 2);
}

// With the cells freed, ScaleColors[60] needs the full search, while the exact-table colour does
// not, so the counter rises by one.
TEST_F(ColorScaleTest, WithoutCellsEveryColourTakesTheFullSearch) {
  FreeColorBlock();
  const std::int64_t before = FullColorSearchCount.load();
  EXPECT_EQ(ColorToIndexScale(ScaleColors[60]), 60);
  EXPECT_EQ(ColorToIndexScale(0xFF0000CD), 0);  // the exact table needs no cells
  EXPECT_EQ(FullColorSearchCount.load(), before + 1);
}

// Colours with equal red, green and blue count as grey whatever their alpha; a difference of one
// unit in a single component is enough to count as a colour.
TEST(ColorScale, GreyColoursCarryNoMeasurement) {
  for (TAlphaColor c : {0xFF808080u, 0xFFFFFFFFu, 0xFF000000u, 0x00000000u, 0x00121212u})
    EXPECT_TRUE(IsGreyColor(c)) << std::hex << c;
  for (TAlphaColor c : {0xFF808081u, 0xFFFDFC00u, 0xFF0000CDu}) EXPECT_FALSE(IsGreyColor(c)) << std::hex << c;
}

// A cell's slot is r<<6 | g<<3 | b, so the key "0,0,5" is slot 5. The malformed text must fill
// exactly two slots and log a single error under CreateColorBlock.
TEST_F(ColorScaleTest, ColorBlockLoaderSkipsOddLinesAndStopsAtABadNumber) {
  LogCapture log;
  CreateColorBlockFromText(Fixture("colorblock_malformed.txt"));
  EXPECT_EQ(ColorCells[0 << 6 | 0 << 3 | 5], (std::vector<std::uint8_t>{0, 1, 2}));
  // A repeated cell replaces the earlier list.
  EXPECT_EQ(ColorCells[0 << 6 | 0 << 3 | 6], (std::vector<std::uint8_t>{7, 8}));
  EXPECT_TRUE(ColorCells[1 << 6 | 1 << 3 | 1].empty());
  EXPECT_TRUE(ColorCells[0 << 6 | 1 << 3 | 0].empty());
  // The line cut short at "x" leaves its cell empty rather than half read.
  int filled = 0;
  for (const auto& cell : ColorCells) filled += !cell.empty();
  EXPECT_EQ(filled, 2);
  const auto records = log.Take();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].LogType, ltError);
  EXPECT_EQ(records[0].Message1, QStringLiteral("CreateColorBlock"));
}

// Index 100 lies outside 0 to 99. Loading stops there, so even the valid next line stays empty,
// and one record is logged. Conversion must still work through the fallback paths.
TEST_F(ColorScaleTest, ColorBlockIndexBeyondTheScaleIsRefused) {
  LogCapture log;
  CreateColorBlockFromText(QStringLiteral("0,0,5=1 100\r\n0,0,6=2\r\n"));
  EXPECT_TRUE(ColorCells[0 << 6 | 0 << 3 | 5].empty());
  EXPECT_TRUE(ColorCells[0 << 6 | 0 << 3 | 6].empty());
  EXPECT_EQ(log.Take().size(), 1u);
  EXPECT_EQ(ColorToIndexScale(MakeColor(0xFF, 0, 0, 0xBF)), 0);
}

// Scales below 30 and from 100 up have no class and show "-". Classes begin at 30, 35, 45, 75, 80,
// 85, 94 and 99, with ASCII texts such as "5-" for 5弱.
TEST(ColorScale, ScaleClassesAndTheirTexts) {
  const struct {
    int scale, cls;
    const char *text, *ascii;
  } cases[] = {{-1, -1, "-", ""},    {0, -1, "-", ""},     {20, -1, "-", ""},    {29, -1, "-", ""},
               {30, 0, "0", "0"},    {34, 0, "0", "0"},    {35, 1, "1", "1"},    {45, 2, "2", "2"},
               {74, 4, "4", "4"},    {75, 5, "5弱", "5-"}, {80, 6, "5強", "5+"}, {85, 7, "6弱", "6-"},
               {94, 8, "6強", "6+"}, {99, 9, "7", "7"},    {100, -1, "-", ""},   {255, -1, "-", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleToClass(c.scale), c.cls) << c.scale;
    EXPECT_EQ(ClassText(c.scale), QString::fromUtf8(c.text)) << c.scale;
    EXPECT_EQ(ClassTextAscii(c.scale), QString::fromUtf8(c.ascii)) << c.scale;
  }
}

// Scale is intensity × 10 + 30, held within 0 to 99 (7 gives 99, −5 gives 0). Halves round to
// even, so 4.25 gives 72 and 4.75 gives 78. Only exact class texts get a class colour; 3.2, a
// trailing space or "3,2" give white.
TEST(ColorScale, IntensityTexts) {
  const struct {
    const char* text;
    float intensity;
    int scale;
    TAlphaColor color;
  } cases[] = {
      {"4", 4.0f, 70, 0xFFFAE696},     {"7", 7.0f, 99, 0xFFB40068},     {"3.2", 3.2f, 62, 0xFFFFFFFF},
      {"6強", 6.0f, 90, 0xFFA50021},   {"6+", 6.0f, 90, 0xFFA50021},    {"6弱", 5.5f, 85, 0xFFFF2800},
      {"6-", 5.5f, 85, 0xFFFF2800},    {"5強", 5.0f, 80, 0xFFFF9900},   {"5+", 5.0f, 80, 0xFFFF9900},
      {"5弱", 4.5f, 75, 0xFFFFE600},   {"5-", 4.5f, 75, 0xFFFFE600},    {"3", 3.0f, 60, 0xFF0041FF},
      {"0", 0.0f, 30, 0xFFFFFFFF},     {"不明", 0.0f, 30, 0xFFFFFFFF},  {"", 0.0f, 30, 0xFFFFFFFF},
      {"3,2", 0.0f, 30, 0xFFFFFFFF},   {"-5", -5.0f, 0, 0xFFFFFFFF},    {"10", 10.0f, 99, 0xFFFFFFFF},
      {"4.25", 4.25f, 72, 0xFFFFFFFF}, {"4.75", 4.75f, 78, 0xFFFFFFFF}, {"5強 ", 0.0f, 30, 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_FLOAT_EQ(TextToIntensity(text), c.intensity) << c.text;
    EXPECT_EQ(TextToScale(text), c.scale) << c.text;
    EXPECT_EQ(TextToClassColor(text), c.color) << c.text;
  }
}

// The same scale can give different colours with and without the gradient (55 gives green or
// blue). Scales outside 30 to 99, and 30 itself, are white.
TEST(ColorScale, ScaleToColourByClassAndGradient) {
  const struct {
    int scale;
    bool gradient;
    TAlphaColor color;
  } cases[] = {{50, true, 0xFF00D4A8},  {96, true, 0xFFB40068},  {29, false, 0xFFFFFFFF}, {29, true, 0xFFFFFFFF},
               {100, true, 0xFFFFFFFF}, {-5, false, 0xFFFFFFFF}, {30, true, 0xFFFFFFFF},  {55, true, 0xFF00FF50},
               {55, false, 0xFF0041FF}, {94, true, 0xFFB10059},  {94, false, 0xFFA50021}, {99, false, 0xFFB40068},
               {35, false, 0xFFF2F2FF}};
  for (const auto& c : cases) EXPECT_EQ(ScaleToColor(c.scale, c.gradient), c.color) << c.scale << c.gradient;
}

// The switch lies between grey 0x7F, which takes white text, and 0x80, which takes black.
TEST(ColorScale, ContrastTextColour) {
  EXPECT_EQ(ContrastTextColor(0xFFFFE600), BlackTextColor);
  EXPECT_EQ(ContrastTextColor(0xFF0041FF), WhiteTextColor);
  EXPECT_EQ(ContrastTextColor(0xFF808080), BlackTextColor);  // luminance 128 reads as light
  EXPECT_EQ(ContrastTextColor(0xFF7F7F7F), WhiteTextColor);
}

// Every colour is flipped in its lowest bit per component, so none is an exact reference colour,
// and black adds one full search per pass. Two threads × 50 passes must add exactly 100 to the
// counter and give the same results.
TEST_F(ColorScaleTest, ScanThreadsConvertAtTheSameTime) {
  // Two image scans at once: the cells are only read and the counter adds up.
  std::vector<TAlphaColor> colours;
  for (int i = 0; i < 100; ++i) colours.push_back(ScaleColors[i] ^ 0x00010101);
  colours.push_back(0xFF000000);  // one full search per pass
  const std::int64_t before = FullColorSearchCount.load();
  std::vector<int> results[2];
  std::thread threads[2];
  for (int t = 0; t < 2; ++t)
    threads[t] = std::thread([&, t] {
      for (int pass = 0; pass < 50; ++pass)
        for (const TAlphaColor c : colours) results[t].push_back(ColorToIndexScale(c));
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(FullColorSearchCount.load(), before + 2 * 50);
}
