// The map's pictures without a window: the base map, the logo, the labels, the legend, the station
// discs, the composition, the layout states and the click conversion.

#include <gtest/gtest.h>

#include <QPainter>

#include "ColorScale.h"
#include "Grid.h"
#include "MapImages.h"
#include "MaskArray.h"
#include "OverlayLayout.h"
#include "RasterMap.h"
#include "WindowStyle.h"

namespace {

QImage Filled(int width, int height, TAlphaColor color) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor::fromRgba(color));
  return image;
}

// A service picture whose every pixel tells where it was: red = x / 2, green = y / 2, blue 7.
QImage Gradient() {
  QImage image(ImageWidth, ImageHeight, QImage::Format_ARGB32);
  for (int y = 0; y < ImageHeight; ++y)
    for (int x = 0; x < ImageWidth; ++x) image.setPixel(x, y, MakeColor(255, x / 2, y / 2, 7));
  return image;
}

class MaskGuard {
 public:
  ~MaskGuard() { LoadMaskArray(); }
};

TEST(MapImages, MoveFrameWithAPlainMaskLeavesThePictureWhereItIs) {
  MaskGuard guard;
  for (auto& column : MaskArray) column.fill(mvMap);
  const QImage source = Gradient();
  const QImage moved = MoveFrame(source, MapBackgroundGrey);
  ASSERT_EQ(moved.size(), QSize(GridWidth, GridHeight));
  for (const QPoint p : {QPoint(0, 0), QPoint(100, 150), QPoint(351, 399)})
    EXPECT_EQ(moved.pixel(p + QPoint(ImageGridColumn, 0)), source.pixel(p));
  EXPECT_EQ(moved.pixel(10, 500), MapBackgroundGrey);  // the islands' corner stays grey
  EXPECT_EQ(moved.pixel(123, 10), MapBackgroundGrey);
}

TEST(MapImages, MoveFrameMovesTheIslandBoxToTheGridCorner) {
  LoadMaskArray();
  const QImage source = Gradient();
  const QImage moved = MoveFrame(source, MapBackgroundGrey);
  // A pixel inside the box lands 41 rows up, at the grid's lower left; its old place is background.
  const QPoint island(60, 120);
  ASSERT_EQ(MaskArray[island.x()][island.y()], mvIsland);
  EXPECT_EQ(moved.pixel(island.x(), 390 + island.y() - 41), source.pixel(island));
  EXPECT_EQ(moved.pixel(island + QPoint(ImageGridColumn, 0)), MapBackgroundGrey);
  // The frame line is erased, the map beside the box kept.
  int frames = 0;
  for (int x = 0; x < ImageWidth; ++x)
    for (int y = 0; y < ImageHeight; ++y)
      if (MaskArray[x][y] == mvFrame) {
        EXPECT_EQ(moved.pixel(x + ImageGridColumn, y), MapBackgroundGrey);
        ++frames;
      }
  EXPECT_GT(frames, 1000);
  EXPECT_EQ(moved.pixel(300 + ImageGridColumn, 300), source.pixel(300, 300));
}

TEST(MapImages, RecolouringTurnsTheServiceGreyIntoSeaBlue) {
  struct TCase {
    TAlphaColor In, Out;
  };
  const TCase cases[] = {
      {0xFF707070, 0xFF6D8FC7},  // the background grey
      {0xFF000000, 0xFFFFFFFF},
      {0xFFFFFFFF, 0xFF00007F},  // red capped at 255 -> 0, green 0, blue 127.5 rounds to even 128
      {0x80050A03, 0x80F9F5FD},  // alpha kept; 5 x 1.3 = 6.5 rounds to even 6, 3 x 0.5 = 1.5 to 2
  };
  for (const TCase& c : cases) {
    QImage image = Filled(1, 1, c.In);
    RecolourBaseMap(image);
    EXPECT_EQ(image.pixel(0, 0), c.Out) << std::hex << c.In;
  }
}

TEST(MapImages, BaseMapGreysTheServiceBoxAndLogoAreas) {
  LoadMaskArray();
  const QImage map = BuildBaseMap(Filled(ImageWidth, ImageHeight, 0xFF303030));
  EXPECT_EQ(map.pixel(250, 100), 0xFF6D8FC7u);  // inside the greyed box area: sea
  EXPECT_EQ(map.pixel(300, 380), 0xFF6D8FC7u);  // the service's logo area
  EXPECT_EQ(map.pixel(400, 250), 0xFFC1CFE7u);  // land: 255-62, 255-48, 255-24
  EXPECT_EQ(map.pixel(5, 5), 0xFF6D8FC7u);      // outside the service's picture
}

TEST(MapImages, LogoIsCutOutAndBrightenedOutsideTheEmblem) {
  QImage logo = Filled(400, 200, 0xFF101010);
  logo.setPixel(40 + 10, 65 + 10, 0xFF102030);   // inside the emblem square
  logo.setPixel(40 + 200, 65 + 50, 0x00000000);  // transparent stays so
  const QImage made = MakeLogoImage(logo);
  ASSERT_EQ(made.size(), QSize(300, 90));
  EXPECT_EQ(made.pixel(10, 10), 0xFF102030u);
  EXPECT_EQ(made.pixel(100, 50), 0xFFFFFFFFu);  // (255 - 16) x 1.34 capped
  EXPECT_EQ(qAlpha(made.pixel(200, 50)), 0);
  EXPECT_TRUE(MakeLogoImage(QImage()).isNull());
}

TEST(MapImages, CityLabelsAreCentredButNahaHangsFromItsPoint) {
  const QStringList cities{QStringLiteral("東京=東京都,35.6895,139.6917"),
                           QStringLiteral("那覇=沖縄県,26.2124,127.6809"), QStringLiteral("壊れ=県,35.0")};
  const QFont font = WindowStyle::Font(10);
  const auto inkBox = [](const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
    return box;
  };
  QImage tokyo = NewLayer(GridWidth, GridHeight);
  ASSERT_TRUE(DrawCityOnMap(tokyo, QStringLiteral("東京"), cities, font, CityLabelFill));
  const TPoint t = GeoToGrid({139.6917f, 35.6895f});
  EXPECT_NEAR(inkBox(tokyo).center().x(), t.X, 3);
  EXPECT_NEAR(inkBox(tokyo).center().y(), t.Y, 4);
  QImage naha = NewLayer(GridWidth, GridHeight);
  ASSERT_TRUE(DrawCityOnMap(naha, QStringLiteral("那覇"), cities, font, CityLabelFill));
  const TPoint n = GeoToGrid({127.6809f, 26.2124f});
  EXPECT_GE(inkBox(naha).left(), n.X);
  EXPECT_GE(inkBox(naha).top(), n.Y);
  EXPECT_LT(inkBox(naha).left(), n.X + 4);
  QImage none = NewLayer(GridWidth, GridHeight);
  EXPECT_FALSE(DrawCityOnMap(none, QStringLiteral("壊れ"), cities, font, CityLabelFill));
  EXPECT_FALSE(DrawCityOnMap(none, QStringLiteral("札幌"), cities, font, CityLabelFill));
  EXPECT_TRUE(inkBox(none).isNull());
}

TEST(MapImages, LegendGreysAreInvertedColoursKept) {
  QImage legend = Filled(3, 1, 0xFF000000);
  legend.setPixel(1, 0, 0xFFFF0000);
  legend.setPixel(2, 0, 0x00808080);
  InvertLegendGreys(legend);
  EXPECT_EQ(legend.pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(legend.pixel(1, 0), 0xFFFF0000u);
  EXPECT_EQ(legend.pixel(2, 0), 0x00808080u);
}

TSpotList Stations(std::initializer_list<std::tuple<int, int, int, int>> points) {  // x, y, scale, average
  TSpotList list;
  for (const auto& [x, y, scale, average] : points) {
    auto station = std::make_unique<TTrevlinRec>();
    station->DispPoint = {x, y};
    station->Scale = scale;
    station->AveragedScale = average;
    list.push_back(std::move(station));
  }
  return list;
}

TEST(MapImages, StationDiscsSitOnTheirGridPointsInTheirScaleColour) {
  const TSpotList list =
      Stations({{200, 100, 60, 0}, {300, 200, 19, 40}, {350, 250, -1, 50}, {400, 300, 255, 30}, {420, 320, 0, 0}});
  QImage layer = NewLayer(GridWidth, GridHeight);
  const auto above20 = DrawStationDots(layer, list, {.MinScale = 20, .Radius = 4, .UseAverage = false});
  ASSERT_TRUE(above20);
  EXPECT_EQ(above20->Count, 1);
  EXPECT_EQ(above20->MaxScale, 60);
  EXPECT_EQ(layer.pixel(200, 100), ScaleColors[60]);
  EXPECT_EQ(layer.pixel(197, 100), ScaleColors[60]);  // a disc of radius 4 around the point
  EXPECT_EQ(qAlpha(layer.pixel(205, 100)), 0);
  EXPECT_EQ(qAlpha(layer.pixel(300, 200)), 0);  // below the minimum
  EXPECT_EQ(qAlpha(layer.pixel(350, 250)), 0);  // no value
  EXPECT_EQ(qAlpha(layer.pixel(400, 300)), 0);  // not scanned yet

  // With the averages (noise reduction) and minimum 0, a station averaging 0 gets the colour of index 0.
  const auto averages = DrawStationDots(layer, list, {.MinScale = 0, .Radius = 2, .UseAverage = true});
  ASSERT_TRUE(averages);
  EXPECT_EQ(averages->Count, 5);
  EXPECT_EQ(averages->MaxScale, 50);
  EXPECT_EQ(layer.pixel(420, 320), ScaleColors[0]);
  EXPECT_EQ(layer.pixel(350, 250), ScaleColors[50]);
  EXPECT_EQ(layer.pixel(300, 200), ScaleColors[40]);
  EXPECT_EQ(qAlpha(layer.pixel(200, 100)), 255);  // its average 0 is drawn too
  EXPECT_EQ(layer.pixel(200, 100), ScaleColors[0]);
  EXPECT_FALSE(DrawStationDots(layer, list, {}, [] { return true; }));
}

TEST(MapImages, CompositionLayersTheMapStationsWavesAndMarker) {
  QImage main = NewLayer(GridWidth, GridHeight);
  QImage map = NewLayer(GridWidth, GridHeight, 0xFF6D8FC7);
  QImage monitor = NewLayer(GridWidth, GridHeight);
  monitor.setPixel(100, 100, 0xFFFF0000);
  QImage waves = NewLayer(GridWidth, GridHeight);
  waves.setPixel(200, 200, 0xFF0000FF);
  QImage marker = NewLayer(16, 16);
  marker.setPixel(8, 15, 0xFF00FF00);  // the pin's tip
  ComposeMainImage(main, map, monitor, nullptr, marker, {300, 300});
  EXPECT_EQ(main.pixel(100, 100), 0xFFFF0000u);
  EXPECT_EQ(main.pixel(200, 200), 0xFF6D8FC7u);  // no waves without a warning
  EXPECT_EQ(main.pixel(300, 299), 0xFF00FF00u);  // the tip sits just above the place's pixel
  ComposeMainImage(main, map, monitor, &waves, marker, {300, 300});
  EXPECT_EQ(main.pixel(200, 200), 0xFF0000FFu);
  // A transparent base map (no network at start) shows the near-white composition background.
  ComposeMainImage(main, NewLayer(GridWidth, GridHeight), monitor, nullptr, marker, {300, 300});
  EXPECT_EQ(main.pixel(50, 50), CompositionBackground);
}

TEST(MapImages, FramedPictureShowsTheViewAndTheInsetOnlyWhenAsked) {
  QImage main(GridWidth, GridHeight, LayerFormat);
  for (int y = 0; y < GridHeight; ++y)
    for (int x = 0; x < GridWidth; ++x) main.setPixel(x, y, MakeColor(255, x / 2, y / 2, 9));
  QImage framed = NewLayer(ImageWidth, ImageHeight);
  TInset inset;
  ComposeFramedImage(framed, main, QRect(124, 0, 352, 400), inset);
  EXPECT_EQ(framed.pixel(0, 0), main.pixel(124, 0));
  EXPECT_EQ(framed.pixel(60, 100), main.pixel(184, 100));
  inset.Shown = true;
  ComposeFramedImage(framed, main, QRect(124, 0, 352, 400), inset);
  EXPECT_EQ(framed.pixel(60, 100), main.pixel(60, 398 + 100 - 49));  // the moved islands in the box
  EXPECT_EQ(framed.pixel(173, 100), 0xFFFFFFFFu);                    // the frame's right edge
  EXPECT_EQ(framed.pixel(300, 300), main.pixel(424, 300));
  ComposeFramedImage(framed, main, QRect(0, 157, 352, 400), {});
  EXPECT_EQ(framed.pixel(10, 399), main.pixel(10, 556));
}

// The picture style composes only when looked at, so every change of its state must make the next look
// compose again: a stale picture here is a map that stops moving.
TEST(MapImages, RasterMapShowsEachChangeAtTheNextLook) {
  TRasterMap raster;
  EXPECT_FALSE(raster.Ready());
  raster.SetBaseMap(Filled(GridWidth, GridHeight, 0xFF6D8FC7).convertToFormat(LayerFormat));
  raster.SetView(QRect(124, 0, 352, 400), true);
  EXPECT_TRUE(raster.Inset().Shown);
  EXPECT_EQ(raster.MainImage().pixel(200, 100), 0xFF6D8FC7u);

  raster.StationLayer().setPixel(400, 300, 0xFFFF0000);
  EXPECT_EQ(raster.MainImage().pixel(400, 300), 0xFFFF0000u);
  EXPECT_EQ(raster.FramedImage().pixel(400 - 124, 300), 0xFFFF0000u);
  EXPECT_TRUE(raster.ClearStations());
  EXPECT_FALSE(raster.ClearStations());  // once until stations are drawn again
  EXPECT_EQ(raster.FramedImage().pixel(400 - 124, 300), 0xFF6D8FC7u);

  raster.WavesLayer().setPixel(300, 200, 0xFF0000FF);
  EXPECT_EQ(raster.MainImage().pixel(300, 200), 0xFF6D8FC7u);  // waves only during a warning
  raster.SetWarning(true);
  EXPECT_FALSE(raster.Inset().Shown);
  EXPECT_EQ(raster.MainImage().pixel(300, 200), 0xFF0000FFu);
  raster.SetWarning(false);
  raster.SetView(QRect(0, 157, 352, 400), false);
  EXPECT_FALSE(raster.Inset().Shown);
  EXPECT_EQ(raster.FramedImage().pixel(300, 200 - 157), 0xFF6D8FC7u);
  EXPECT_EQ(raster.ViewPointToGrid({0, 0}, {352, 400}), (TPoint{0, 157}));

  // The inset moves down with a taller time box, and a click on it lands on the islands.
  raster.SetView(QRect(124, 0, 352, 400), true);
  raster.PlaceInsetBelow(60);
  EXPECT_EQ(raster.Inset().Target.top(), InsetTargetRectBase.top() + 20);
  EXPECT_EQ(raster.ViewPointToGrid({10, 100}, {352, 400}).Y, 398 + 100 - (49 + 20));
}

TEST(MapImages, ClickConversionFollowsTheViewAndThePaintBoxSize) {
  struct TCase {
    QPointF Point;
    QSizeF Box;
    QRect View;
    bool InsetShown;
    TPoint Grid;
  };
  const QRect normal(124, 0, 352, 400), west(48, 0, 352, 400), southWest(0, 157, 352, 400),
      southEast(124, 157, 352, 400);
  const TCase cases[] = {
      {{0, 0}, {352, 400}, normal, false, {124, 0}},
      {{0, 0}, {360, 421}, normal, false, {124, 0}},
      {{360, 421}, {360, 421}, normal, false, {476, 400}},
      {{180, 210.5}, {360, 421}, normal, false, {124 + 176, 200}},
      {{0, 0}, {360, 421}, west, false, {48, 0}},
      {{0, 0}, {360, 421}, southWest, false, {0, 157}},
      {{100, 100}, {352, 400}, southEast, false, {224, 257}},
      {{100, 100}, {720, 800}, southEast, false, {173, 207}},  // a paint box twice the size
      {{20, 60}, {352, 400}, normal, true, {20, 398 + 11}},    // on the inset: where the islands are
      {{20, 60}, {352, 400}, normal, false, {144, 60}},
      {{300, 60}, {352, 400}, normal, true, {424, 60}},  // beside the inset
  };
  for (const TCase& c : cases) {
    TInset inset;
    inset.Shown = c.InsetShown;
    const TPoint g = ViewPointToGrid(c.Point, c.Box, c.View, inset);
    EXPECT_EQ(g, c.Grid) << c.Point.x() << "," << c.Point.y() << " view " << c.View.x() << "," << c.View.y();
  }
}

TEST(OverlayLayout, FourStatesPlaceThePanelsAwayFromTheEpicentre) {
  const TOverlaySizes s{{360, 421}, {31, 168}, {100, 30}, {150, 152}, {180, 70}};
  struct TCase {
    int State;
    QPoint Legend, Logo, List;
    QRect View;
  };
  const TCase cases[] = {
      {0, {8, 245}, {252, 383}, {0, 70}, QRect(48, 0, 352, 400)},
      {1, {321, 245}, {189, 383}, {0, 70}, QRect(124, 0, 352, 400)},
      {2, {8, 78}, {188, 4}, {210, 269}, QRect(0, 157, 352, 400)},
      {3, {321, 8}, {252, 383}, {0, 269}, QRect(124, 157, 352, 400)},
      {7, {321, 245}, {189, 383}, {0, 70}, QRect(124, 0, 352, 400)},
  };
  for (const TCase& c : cases) {
    const TOverlayLayout l = OverlayLayout(c.State, s);
    EXPECT_EQ(l.Legend, c.Legend) << c.State;
    EXPECT_EQ(l.Logo, c.Logo) << c.State;
    EXPECT_EQ(l.List, c.List) << c.State;
    EXPECT_EQ(l.ViewRect, c.View) << c.State;
  }
}

TEST(OverlayLayout, LayoutButtonCyclesAndTakesModifiers) {
  EXPECT_EQ(NextLayoutState(1, false, false), 2);
  EXPECT_EQ(NextLayoutState(2, false, false), 1);
  EXPECT_EQ(NextLayoutState(0, false, false), 1);
  EXPECT_EQ(NextLayoutState(3, false, false), 1);
  EXPECT_EQ(NextLayoutState(1, false, true), 3);
  EXPECT_EQ(NextLayoutState(1, true, false), 0);
  EXPECT_EQ(NextLayoutState(2, true, true), 0);  // Shift wins over Ctrl
}

}  // namespace
