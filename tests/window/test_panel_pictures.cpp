// The intensity and warning panels' pure parts: display colours, class icons, the scale marker, the
// magnitude colours, the grid's values and the layout from the epicentre.

#include <gtest/gtest.h>

#include "ColorScale.h"
#include "EEWPanelText.h"
#include "IntensityPictures.h"
#include "Resources.h"

namespace {

// With scMonitor the given colour passes through unchanged; scJma and scJmaGradient ignore it and
// derive the colour from the scale value, and a scale below the lowest class falls back to white.
TEST(PanelPictures, DisplayColourFollowsTheSetting) {
  EXPECT_EQ(DisplayColorFor(scMonitor, 75, 0xFFFF6600), 0xFFFF6600u);
  EXPECT_EQ(DisplayColorFor(scJma, 75, 0xFFFF6600), 0xFFFFE600u);  // class 5弱
  EXPECT_EQ(DisplayColorFor(scJmaGradient, 80, 0xFF123456), 0xFFFF9900u);
  EXPECT_EQ(DisplayColorFor(scJma, 20, 0xFF123456), 0xFFFFFFFFu);  // below the classes
}

// Counting near-black pixels (gray below 40) separates the label from the fill and outline: a
// labelled icon has more than 40 of them, an unlabelled one none.
TEST(PanelPictures, ClassIconIsFilledOutlinedAndLabelled) {
  const QImage icon = ClassIcon(0xFFFF6600, QStringLiteral("5-"), BlackTextColor);
  ASSERT_EQ(icon.size(), QSize(48, 48));
  EXPECT_EQ(icon.pixel(0, 24), 0xFFD4D4D4u);  // the outline
  EXPECT_EQ(icon.pixel(4, 4), 0xFFFF6600u);
  int black = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) black += qGray(icon.pixel(x, y)) < 40;
  EXPECT_GT(black, 40);  // the text
  const QImage plain = ClassIcon(0xFFFF6600, QString(), BlackTextColor);
  int plainBlack = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) plainBlack += qGray(plain.pixel(x, y)) < 40;
  EXPECT_EQ(plainBlack, 0);
}

// The marker picture keeps the legend's width and adds 13 rows above it, so legend row 36 lands on
// picture row 49.
TEST(PanelPictures, ScaleMarkerPointsAtTheIndex) {
  const QImage legend = GetBitmapFromResource(QStringLiteral("JmaScale"));
  ASSERT_EQ(legend.size(), QSize(406, 37));
  for (const int scale : {0, 50, 99}) {
    const QImage picture = ScaleMarkerPicture(legend, QSize(180, 28), scale);
    ASSERT_EQ(picture.size(), QSize(406, 50)) << scale;
    // The tip's column is 4 * scale + 3, so 50 gives 203 and 99 gives 399; the probes are clamped
    // to column 405, the last one.
    const int tip = 4 * scale + 3;
    EXPECT_EQ(qAlpha(picture.pixel(std::min(tip, 405), 4)), 255) << scale;  // the triangle above its tip
    // Six columns right of the tip and five rows lower lies outside the triangle, so the pixel
    // stays transparent.
    EXPECT_EQ(qAlpha(picture.pixel(std::min(tip + 6, 405), 9)), 0) << scale;
    EXPECT_EQ(picture.pixel(200, 49), legend.pixel(200, 36));  // the legend at the bottom
  }
}

TEST(PanelPictures, StationNamesJoinedWithSingleBlanks) {
  TAreaRec area;
  // An area without a name list yields the empty string, not a crash.
  EXPECT_EQ(StationNames(area), QString());
  area.NameList = std::make_unique<std::vector<TNameListRec>>(
      std::vector<TNameListRec>{{QStringLiteral("A"), 50}, {QStringLiteral("B"), 45}, {QStringLiteral("C"), 40}});
  EXPECT_EQ(StationNames(area), QStringLiteral("A B C"));
}

TEST(PanelPictures, MagnitudeColours) {
  struct TCase {
    float Magnitude;
    TAlphaColor Swatch;
  };
  // 10.0 shares 9.5's swatch, so the top band includes 10; just above it and just below 0 give
  // white, and 0.0 has its own grey.
  const TCase cases[] = {{9.5f, 0xFFBA00FF}, {10.0f, 0xFFBA00FF}, {10.1f, 0xFFFFFFFF}, {-0.1f, 0xFFFFFFFF},
                         {2.5f, 0xFF0000FF}, {3.5f, 0xFFFFA500},  {0.0f, 0xFFC3C3C3}};
  for (const TCase& c : cases) EXPECT_EQ(MagnitudeSwatch(c.Magnitude), c.Swatch) << c.Magnitude;
  EXPECT_EQ(MagnitudeTextColor(QStringLiteral("6.8")), 0xFFBA00FFu);
  EXPECT_EQ(MagnitudeTextColor(QStringLiteral("不明")), 0xFFC3C3C3u);
  // Text that does not parse, or overflows a float, gets the same grey as magnitude 0, while a
  // parsed 12.0 gets 0, no colour.
  EXPECT_EQ(MagnitudeTextColor(QStringLiteral("1e999")), 0xFFC3C3C3u);
  EXPECT_EQ(MagnitudeTextColor(QStringLiteral("12.0")), 0u);
}

TEST(PanelPictures, LayoutFromTheEpicentre) {
  struct TCase {
    float Lon, Lat;
    int State;
  };
  // 135.0 against 134.9 at latitude 25 probes the boundary between states 3 and 2; coordinates off
  // the globe and 0,0 give state 1.
  const TCase cases[] = {{130.0f, 40.0f, 0}, {135.0f, 25.0f, 3}, {140.0f, 36.0f, 1},  {134.9f, 25.0f, 2},
                         {127.0f, 37.7f, 0}, {133.3f, 40.0f, 1}, {-181.0f, 91.0f, 1}, {0, 0, 1}};
  for (const TCase& c : cases) EXPECT_EQ(LayoutStateForEpicenter({c.Lon, c.Lat}), c.State) << c.Lon << "," << c.Lat;
}

TEST(PanelPictures, GridValuesOfAReport) {
  TEEWRec rec;
  rec.ReportID = QStringLiteral("20220620103137");
  rec.ReportNo = 13;
  rec.IsAlert = true;
  rec.IsFinal = true;
  rec.EpicenterName = QStringLiteral("石川県\r\n能登\u202E地方");
  rec.EpicenterF = {137.3f, 37.5f};
  rec.Epicenter = {300, 150};
  rec.Depth = QStringLiteral("10km");
  rec.Magnitude = 5.7f;
  rec.MaxShindo = QStringLiteral("5強");
  const QStringList values = EEWValues(rec);
  ASSERT_EQ(values.size(), EEWRowCount);
  ASSERT_EQ(EEWCaptions().size(), EEWRowCount);
  EXPECT_EQ(values[2], QStringLiteral("13"));
  EXPECT_EQ(values[3], QStringLiteral("No"));
  EXPECT_EQ(values[4], QStringLiteral("Yes"));
  EXPECT_EQ(values[6], QStringLiteral("1899-12-30 00:00:00"));  // a report without an origin time
  // The CR and LF each become one space, and so does the direction override, keeping the grid text
  // on one line.
  EXPECT_EQ(values[7], QStringLiteral("石川県  能登 地方"));    // no line break, no direction override
  EXPECT_EQ(values[8], QStringLiteral("37.5N 137.3E"));
  EXPECT_EQ(values[9], QStringLiteral("300, 150"));
  EXPECT_EQ(values[11], QStringLiteral("5.7"));
  EXPECT_EQ(values[12], QStringLiteral("5強"));
  // The same cleaned name goes into the summary; IsAlert and IsFinal pick its prefix and its
  // final-report mark.
  EXPECT_EQ(EEWSummary(rec), QStringLiteral("警報 第13報（最終） 石川県  能登 地方 深さ10km"));
  rec.IsTraining = true;
  EXPECT_TRUE(EEWSummary(rec).startsWith(QStringLiteral("訓練")));
}

}  // namespace
