// The map view's drawing: layers where they belong, at any device pixel ratio, the static layers
// cached while the view stands, labels that never overlap, the legend's values, and pictures saved for
// a look.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "ColorScale.h"
#include "MapAttribution.h"
#include "MapLegend.h"
#include "MapProjection.h"
#include "MapStyle.h"
#include "MapView.h"
#include "Records.h"
#include "Resources.h"
#include "ScreenPaths.h"
#include "SpotList.h"

namespace {

// Places are given as longitude in X and latitude in Y, the order that GeoToGridF takes.
constexpr TPointF Shinjuku{139.7034f, 35.6938f};
constexpr TPointF Setagaya{139.65f, 35.64f};  // in Tokyo's 23 wards, clear of their label
constexpr TPointF Kumagaya{139.3886f, 36.1473f};
constexpr TPointF SagamiBay{139.45f, 35.08f};
constexpr TPointF Chichibu{139.25f, 36.05f};
// Kanto as a grid rectangle, from the corner at 138.9 E, 36.3 N to the one at 140.9 E, 34.9 N.
const QRectF Kanto(GeoToGridF({138.9, 36.3}), GeoToGridF({140.9, 34.9}));

QImage Render(TMapView& view, QSize logical, qreal ratio) {
  // The image is made at device size, the logical size times the ratio, and is tagged with that
  // ratio so the view paints in logical units. The black fill shows anything the view leaves
  // undrawn.
  QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::black);
  QPainter painter(&image);
  view.Draw(painter);
  return image;
}

// The colour at a place, read at the device pixel under its logical position.
QColor ColorAt(const QImage& image, const TMapView& view, TPointF lonLat) {
  // Converts grid to logical screen position and scales by the ratio; at ratio 1.5 a place at
  // logical (100, 40) is read at device pixel (150, 60), with int() cutting off the fraction.
  const QPointF s = view.GridToScreen(GeoToGridF({lonLat.X, lonLat.Y})) * image.devicePixelRatio();
  return image.pixelColor(int(s.x()), int(s.y()));
}

// Compares red, green and blue only, ignoring alpha, within a default tolerance of 6 per channel.
bool Near(const QColor& a, const QColor& b, int tolerance = 6) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// A list holding a single station record at lonLat with the given scale.
TSpotList OneStation(TPointF lonLat, int scale) {
  TSpotList list;
  auto rec = std::make_unique<TTrevlinRec>();
  rec->GeoPoint = lonLat;
  rec->Scale = scale;
  list.push_back(std::move(rec));
  return list;
}

}  // namespace

TEST(MapDrawing, LandSeaStationsAndMarksFallOnTheirPlacesAtEveryRatio) {
  for (const qreal ratio : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    TMapView view;
    view.SetViewport({800, 500}, ratio);
    view.FrameGridRect(Kanto);
    QImage image = Render(view, {800, 500}, ratio);
    // Sea and land are checked before any station is set, so these colours come from the base
    // layers alone.
    EXPECT_TRUE(Near(ColorAt(image, view, SagamiBay), MapStyle::Sea));
    EXPECT_TRUE(Near(ColorAt(image, view, Chichibu), MapStyle::Land));

    view.SetStations(OneStation(Kumagaya, 99), 20, 5, false);
    view.SetEpicentre(Shinjuku);
    image = Render(view, {800, 500}, ratio);
    // The disc at Kumagaya takes the colour table's entry for its scale of 99, within 2 per
    // channel.
    EXPECT_TRUE(Near(ColorAt(image, view, Kumagaya), QColor::fromRgba(ScaleColors[99]), 2));
    EXPECT_TRUE(Near(ColorAt(image, view, Shinjuku), MapStyle::Epicentre, 40));
  }
}

TEST(MapDrawing, StationsShowTheirValueGreyWithoutDataAndNothingBelowTheThreshold) {
  const struct {
    int scale, minScale;
    bool shown;
    int value;
  } cases[] = {{99, 20, true, 99}, {20, 20, true, 20},  {19, 20, false, 0},
               {-1, 20, true, -1}, {255, 20, true, -1}, {0, 0, true, 0}};
  for (const auto& c : cases) {
    const auto discs = StationDiscsOf(OneStation(Kumagaya, c.scale), c.minScale, false);
    ASSERT_EQ(discs.size(), c.shown ? 1u : 0u) << c.scale;
    if (c.shown) EXPECT_EQ(discs[0].Value, c.value) << c.scale;
  }
  // With the averaged flag true, the disc takes AveragedScale, 55, and is shown even though Scale,
  // 10, is below the threshold of 20.
  TSpotList averaged = OneStation(Kumagaya, 10);
  averaged[0]->AveragedScale = 55;
  EXPECT_EQ(StationDiscsOf(averaged, 20, true).at(0).Value, 55);
  EXPECT_EQ(StationColor(-1), MapStyle::NoData);
  // The radius is 4 when the second argument is 1, grows above 4 at 16, and stops at 12 however
  // large the argument gets.
  EXPECT_EQ(StationRadius(4, 1), 4);
  EXPECT_GT(StationRadius(4, 16), 4);
  EXPECT_EQ(StationRadius(4, 1e9), 12);
}

TEST(MapDrawing, StaticLayersAreDrawnAgainOnlyWhenTheViewChanges) {
  TMapView view;
  view.SetViewport({400, 300}, 1);
  const struct {
    const char* step;
    std::function<void()> change;
    bool rendered;
  } steps[] = {
      {"first frame", [] {}, true},
      {"next second, new stations", [&] { view.SetStations(OneStation(Kumagaya, 50), 0, 4, false); }, false},
      {"waves and fills",
       [&] {
         view.SetWaves(Shinjuku, 100, 60);
         view.SetAreaFills({{QStringLiteral("350"), qRgb(255, 0, 0)}});
       },
       false},
      {"pan",
       [&] {
         view.ZoomAt({200, 150}, 4);
       },
       true},
      {"same viewport again",
       [&] {
         view.SetViewport({400, 300}, 1);
       },
       false},
      {"new ratio",
       [&] {
         view.SetViewport({400, 300}, 2);
       },
       true},
      {"pan by nothing",
       [&] {
         view.PanBy({0, 0});
       },
       false},
  };
  // The table expects stations, waves and fills, an unchanged viewport and a zero pan to reuse the
  // kept layers, while a zoom and a new ratio draw them again.
  for (const auto& s : steps) {
    s.change();
    // Renders at the view's own ratio, so that the image always matches the viewport the step
    // left.
    Render(view, {400, 300}, view.Viewport().DevicePixelRatio());
    EXPECT_EQ(view.LastDrawRenderedStaticLayers(), s.rendered) << s.step;
  }
}

TEST(MapDrawing, AreaFillsTintOnlyTheirArea) {
  TMapView view;
  view.SetViewport({800, 500}, 1);
  view.FrameGridRect(Kanto);
  view.SetAreaFills({{QStringLiteral("350"), qRgb(255, 0, 0)}});
  const QImage image = Render(view, {800, 500}, 1);
  const QColor tinted = ColorAt(image, view, Shinjuku), plain = ColorAt(image, view, Chichibu);
  // Inside area "350" at Shinjuku, red exceeds green by more than 60, while Chichibu outside it
  // keeps the land colour.
  EXPECT_GT(tinted.red() - tinted.green(), 60);
  EXPECT_TRUE(Near(plain, MapStyle::Land));
}

// The fills are kept with the static layers between repaints; every change of the fills or the view
// must still show at once.
TEST(MapDrawing, AreaFillsFollowEveryChangeOfFillsAndView) {
  TMapView view;
  view.SetViewport({800, 500}, 1);
  view.FrameGridRect(Kanto);
  // The red channel must exceed green by more than 60, so neither a blue fill nor plain land
  // counts as red.
  const auto red = [](const QColor& c) { return c.red() - c.green() > 60; };
  const struct {
    const char* step;
    std::function<void()> change;
    bool setagayaRed;
  } steps[] = {
      {"no fills", [] {}, false},
      {"Tokyo red",
       [&] {
         view.SetAreaFills({{QStringLiteral("350"), qRgb(255, 0, 0)}});
       },
       true},
      {"same fills again",
       [&] {
         view.SetAreaFills({{QStringLiteral("350"), qRgb(255, 0, 0)}});
       },
       true},
      {"Tokyo blue",
       [&] {
         view.SetAreaFills({{QStringLiteral("350"), qRgb(0, 0, 255)}});
       },
       false},
      {"Tokyo red again",
       [&] {
         view.SetAreaFills({{QStringLiteral("350"), qRgb(255, 0, 0)}});
       },
       true},
      // Setagaya moves 144 pixels across the screen, off the area in the picture before.
      {"zoomed in beside it",
       [&] {
         // Zooming by 3 about a point 60 right of and 40 below Setagaya moves Setagaya by (-60,
         // -40) x 2 = (-120, -80), about 144 pixels.
         view.ZoomAt(view.GridToScreen(GeoToGridF({Setagaya.X, Setagaya.Y})) + QPointF(60, 40), 3);
       },
       true},
      {"only another area",
       [&] {
         view.SetAreaFills({{QStringLiteral("351"), qRgb(255, 0, 0)}});
       },
       false},
      {"none", [&] { view.SetAreaFills({}); }, false},
  };
  for (const auto& s : steps) {
    s.change();
    const QImage image = Render(view, {800, 500}, 1);
    // Setagaya is re-projected for each image, so the check follows the place through the zoom.
    EXPECT_EQ(red(ColorAt(image, view, Setagaya)), s.setagayaRed) << s.step;
  }
}

// The legend and the credit line are copied from images kept between frames: after any history of
// kinds, sizes and ratios a view draws exactly what a new view in the same state draws.
TEST(MapDrawing, KeptLegendAndCreditDrawAsANewViewWould) {
  const TMapGeometry empty;
  // An empty geometry keeps the rest of the map plain, so a mismatch can only come from the legend
  // or the credit.
  TMapView kept(empty, {});
  const struct {
    const char* step;
    QSizeF size;
    qreal ratio;
    // The steps change the kind, the width, the height by half a pixel and the ratio, then set an
    // unknown kind 999, and finally return to intensity at ratio 1.5.
    int kind;
  } steps[] = {
      {"intensity", {400, 300}, 1, KIjma_s},         {"acceleration", {400, 300}, 1, KIacmap_s},
      {"wider", {640, 300}, 1, KIacmap_s},           {"half a pixel taller", {640, 300.5}, 1, KIacmap_s},
      {"ratio 2", {640, 300.5}, 2, KIacmap_s},       {"none", {640, 300.5}, 2, 999},
      {"intensity again", {400, 300}, 1.5, KIjma_s},
  };
  for (const auto& s : steps) {
    // A new view gets the same state at each step, so any stale image the kept view reuses shows
    // up as a difference.
    TMapView fresh(empty, {});
    for (TMapView* view : {&kept, &fresh}) {
      view->SetViewport(s.size, s.ratio);
      view->SetLegend(s.kind);
    }
    // toSize rounds to the nearest size, so a height of 300.5 gives an image 301 pixels tall.
    const QSize logical = s.size.toSize();
    // QImage equality compares size, format and every pixel.
    EXPECT_EQ(Render(kept, logical, s.ratio), Render(fresh, logical, s.ratio)) << s.step;
  }
}

TEST(MapDrawing, BrokenShapesAndLabelsLeaveAPlainSea) {
  const TMapGeometry empty;
  TMapView view(empty, {});
  view.SetViewport({300, 200}, 1);
  view.SetStations(OneStation(Kumagaya, 40), 0, 4, false);
  // Waves with radii of 1e9 and -1 and the unknown legend kind 999 must still leave the corner at
  // (2, 2) sea-coloured.
  view.SetWaves(Shinjuku, 1e9, -1);
  view.SetLegend(999);
  const QImage image = Render(view, {300, 200}, 1);
  EXPECT_TRUE(Near(image.pixelColor(2, 2), MapStyle::Sea));
}

// Whose data the map is drawn from stands on it, in its lower-left corner, at every size.
TEST(MapDrawing, TheMapCreditsItsSources) {
  // The credit text starts with a fixed source prefix.
  EXPECT_TRUE(MapAttributionText().startsWith(QStringLiteral("出典：気象庁")));
  const TMapGeometry empty;
  for (const QSize size : {QSize(360, 421), QSize(1240, 968)}) {
    TMapView view(empty, {});
    view.SetViewport(size, 1);
    const QImage image = Render(view, size, 1);
    // Counts dark pixels, with grey below 128, in the bottom-left 200 x 16 corner; more than 50 of
    // them is taken as the credit being drawn, at both a narrow and a wide size.
    int text = 0;
    for (int y = size.height() - 16; y < size.height(); ++y)
      for (int x = 0; x < 200; ++x) text += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(text, 50) << size.width();
  }
}

TEST(MapDrawing, CityLabelsNeverOverlapAndThinOutAsTheMapZoomsOut) {
  QFont font;
  font.setPixelSize(MapStyle::LabelPixels);
  TMapViewport view;
  view.SetSize({640, 400}, 1);
  view.ShowWholeGrid();
  // Labels are placed once for the whole grid and once with Kanto framed without a margin.
  const auto whole = PlaceCityLabels(BuiltinCityLabels(), view, font);
  view.FrameGridRect(Kanto, 0);
  const auto kanto = PlaceCityLabels(BuiltinCityLabels(), view, font);
  view.ZoomAt({320, 200}, 1.0 / 1.5);
  for (const auto* labels : {&whole, &kanto}) {
    for (std::size_t i = 0; i < labels->size(); ++i) {
      // Every label box lies inside the 640 x 400 screen, and no two boxes in the same placement
      // intersect.
      EXPECT_TRUE(QRectF(0, 0, 640, 400).contains((*labels)[i].Box));
      for (std::size_t j = i + 1; j < labels->size(); ++j)
        EXPECT_FALSE((*labels)[i].Box.intersects((*labels)[j].Box))
            << (*labels)[i].Name.toStdString() << " " << (*labels)[j].Name.toStdString();
    }
  }
  ASSERT_EQ(BuiltinCityLabels().size(), 47u);
  EXPECT_EQ(whole.front().Name, QStringLiteral("東京"));
  // The whole country fits fewer than all 47 labels but at least 8, and 東京 is placed first.
  EXPECT_LT(whole.size(), 47u);
  EXPECT_GE(whole.size(), 8u);
  EXPECT_GE(kanto.size(), 4u);  // 東京, 横浜, さいたま, 千葉 at least
  // Only the last line is kept; the other lines have too few fields, an empty name, or a
  // coordinate that is not a number.
  EXPECT_EQ(ParseCityLabels(QStringLiteral("a=b,1\r\n=x,1,2\r\nc=d,x,2\r\n東京=東京都,35.6,139.7\r\n")).size(), 1u);
}

TEST(MapDrawing, LegendLabelsTheValuesOfTheKindShown) {
  const struct {
    int kind;
    const char* title;
    const char *first, *last;
  } cases[] = {{KIjma_s, "震度", "-3", "7"},       {KIjma_b, "震度", "-3", "7"},
               {KIacmap_s, "gal", "0.01", "1000"}, {KIvcmap_b, "cm/s", "0.001", "100"},
               {KIdcmap_s, "cm", "0.0001", "10"},  {KIrsp1000_s, "cm/s", "0.001", "100"}};
  for (const auto& c : cases) {
    const TLegendScale scale = LegendScaleOf(c.kind);
    EXPECT_EQ(scale.Title, QString::fromUtf8(c.title)) << c.kind;
    ASSERT_FALSE(scale.Ticks.empty());
    // Each kind's title, and the texts of its first and last ticks, which sit at scale 0 and scale
    // 100.
    EXPECT_EQ(scale.Ticks.front().Text, QString::fromUtf8(c.first)) << c.kind;
    EXPECT_EQ(scale.Ticks.front().Scale, 0);
    EXPECT_EQ(scale.Ticks.back().Text, QString::fromUtf8(c.last)) << c.kind;
    EXPECT_EQ(scale.Ticks.back().Scale, 100);
  }
  EXPECT_EQ(LegendScaleOf(KIjma_s).Ticks[3].Scale, 30);  // intensity 0 at index 30
  // The kinds -1, 16 and 255 give a scale with no ticks.
  for (const int bad : {-1, 16, 255}) EXPECT_TRUE(LegendScaleOf(bad).Ticks.empty()) << bad;
}

TEST(MapDrawing, RingsAreCutToTheScreenWithoutLosingTheirInside) {
  const QRectF screen(0, 0, 100, 100);
  const QPolygonF square{{QPointF(-50, -50), QPointF(50, -50), QPointF(50, 50), QPointF(-50, 50)}};
  const QPolygonF clipped = ClipRing(square, screen);
  // The square from (-50, -50) to (50, 50), clipped to the 100 x 100 screen, keeps only its
  // quarter from (0, 0) to (50, 50).
  EXPECT_EQ(clipped.boundingRect(), QRectF(0, 0, 50, 50));
  const QPolygonF around{{QPointF(-1e6, -1e6), QPointF(1e6, -1e6), QPointF(1e6, 1e6), QPointF(-1e6, 1e6)}};
  // A ring that surrounds the screen clips to the screen itself rather than vanishing, and one 500
  // pixels to the right clips to nothing.
  EXPECT_EQ(ClipRing(around, screen).boundingRect(), screen);
  EXPECT_TRUE(ClipRing(square.translated(500, 0), screen).isEmpty());
}

// Pictures for a person to look at: the whole country, Kanto during a warning, and the same at a device
// pixel ratio of 2.
TEST(MapDrawing, SavesPicturesOfTheMap) {
  // TREVLIN_MAP_PICTURES is a macro that gives the folder for the pictures.
  const QString folder = QStringLiteral(TREVLIN_MAP_PICTURES);
  ASSERT_TRUE(QDir().mkpath(folder));
  TSpotList stations = ParseSpotList(GetStringFromResource(QStringLiteral("SpotList")));
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const QPointF g = GeoToGridF({stations[i]->GeoPoint.X, stations[i]->GeoPoint.Y});
    // A made-up shaking around Kanto, and a few stations without data.
    const double d = QLineF(g, Kanto.center()).length();
    // Every 23rd station, counting from index 0, gets -1 for no data. The others get 95 minus 0.9
    // times their grid distance from Kanto's centre, clamped to 0 to 99; a distance of 50, for
    // example, gives 50.
    stations[i]->Scale = i % 23 == 0 ? -1 : std::clamp(int(95 - d * 0.9), 0, 99);
  }
  const struct {
    const char* file;
    QSize size;
    qreal ratio;
    bool kanto;
  } pictures[] = {{"map-whole-1600x1000.png", {1600, 1000}, 1, false},
                  {"map-kanto-1600x1000.png", {1600, 1000}, 1, true},
                  {"map-kanto-800x500-dpr2.png", {800, 500}, 2, true}};
  for (const auto& p : pictures) {
    TMapView view;
    view.SetViewport(p.size, p.ratio);
    if (p.kanto) view.FrameGridRect(Kanto);
    view.SetStations(stations, 0, 4, false);
    view.SetPlace(Shinjuku);
    view.SetEpicentre(TPointF{139.8f, 35.3f});
    view.SetWaves(TPointF{139.8f, 35.3f}, 120, 70);
    view.SetAreaFills({{QStringLiteral("350"), qRgb(255, 40, 0)}, {QStringLiteral("351"), qRgb(255, 200, 0)}});
    view.SetLegend(KIjma_s);
    // save returns false when the file cannot be written, which fails the expectation for that
    // picture.
    EXPECT_TRUE(Render(view, p.size, p.ratio).save(folder + u'/' + QLatin1String(p.file))) << p.file;
  }
}
