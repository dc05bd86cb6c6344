/*
 * Tests the simulator's image output by decoding each GIF back into a QImage and checking its
 * pixels. EncodeGif turns an indexed-palette picture into GIF bytes. The service renders
 * real-time, P/S-wave, estimated-intensity, base-map and legend GIFs for a clock time. Pixels are
 * compared with the shaking model's station values, with distances from the epicentre, with the
 * land and island masks, and with the colour table. Most tests use the shared one-earthquake
 * scenario, and At turns scenario seconds into clock times from Epoch. Tests that map colours to
 * scale indices call CreateColorBlock first and FreeColorBlock at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Bitmap.h"
#include "ColorScale.h"
#include "GifEncoder.h"
#include "Grid.h"
#include "LandMap.h"
#include "MaskArray.h"
#include "ServiceImages.h"
#include "SimService.h"
#include "SimTestSupport.h"
#include "SpotList.h"
#include "TravelTime.h"

namespace {

// Time 0 of every service built here, so scenario seconds and the times passed to the image calls
// line up.
const TDateTime Epoch = EncodeDateTime(2026, 12, 12, 12, 0, 0);

// An earthquake at t = 20 whose only report is in force from t = 24 to t = 144.
const char* const OneQuake = R"({"earthquakes": [{"origin": 20, "latitude": 36.1, "longitude": 139.9, "depth": 10,
    "magnitude": 5.8, "report_hold": 120, "reports": [{"time": 4, "number": 1, "final": true}]}]})";

// Each call parses the scenario again and builds a new service, so no test shares state with
// another.
TSimService MakeService(const char* scenario = OneQuake) {
  return TSimService(ScenarioFromText(scenario), TSimClock(Epoch, 0, 1.0));
}

// Scenario seconds to clock time: At(40) is Epoch plus 40 000 ms.
TDateTime At(int t) { return IncMilliSecond(Epoch, t * 1000LL); }

QImage Decoded(const QByteArray& gif) { return DecodeBitmap(gif); }

// Surface distance from the epicentre to what an image pixel shows.
double KmFrom(TPointF epicenter, int x, int y) {
  // Pixels that ImageToGrid cannot place give -1, far below any radius the circle checks compare
  // against.
  const auto grid = ImageToGrid(x, y);
  return grid ? GetHubenyDistance(epicenter, GridPixelCentre(*grid)) : -1;
}

}  // namespace

// Index 0 fills the 5×4 picture and is transparent, so an untouched pixel must decode to 0. The
// one pixel set to index 7 must decode to exactly its opaque palette colour.
TEST(SimGif, EncodesOneFramePaletteGifWithTransparency) {
  TIndexedImage image(5, 4, 0);
  image.TransparentIndex = 0;
  image.Palette[7] = 0xFF123456;
  image.Set(2, 1, 7);
  const QByteArray gif = EncodeGif(image);
  ASSERT_TRUE(gif.startsWith("GIF89a"));
  const QImage decoded = Decoded(gif);
  ASSERT_EQ(decoded.size(), QSize(5, 4));
  EXPECT_EQ(decoded.pixel(2, 1), 0xFF123456u);
  EXPECT_EQ(decoded.pixel(0, 0), 0u);
}

// A default TIndexedImage has no pixels, and encoding it must yield an empty array instead of a
// GIF.
TEST(SimGif, RefusesAPictureWithoutPixels) { EXPECT_TRUE(EncodeGif(TIndexedImage()).isEmpty()); }

// At t = 5 (before the t = 20 origin) and at t = 35 (after it), each enabled station's pixel must
// carry the model's value for it. A non-negative value is drawn as its scale colour, and a
// negative one as grey.
TEST(SimRealTimeImage, TheClientReadsBackTheValueDrawnUnderEveryStation) {
  CreateColorBlock();
  const TSimService service = MakeService();
  std::vector<TSpotListRow> enabled;
  for (const TSpotListRow& row : ReadSpotListRows())
    if (row.Enabled) enabled.push_back(row);
  // Model values are indexed like the enabled rows, so both lists must have the same length.
  ASSERT_GT(enabled.size(), 1000u);
  TShakingModel model(service.Scenario(), LoadSimStations());
  ASSERT_EQ(model.Stations().size(), enabled.size());
  for (const int t : {5, 35}) {
    std::vector<int> values;
    model.StationValues(KIjma_s, t, values);
    const QImage image = Decoded(service.RealTimeGif(KIjma_s, At(t)));
    ASSERT_EQ(image.size(), QSize(ImageWidth, ImageHeight));
    for (std::size_t i = 0; i < enabled.size(); ++i) {
      // The drawn position is the station's grid point plus its offset.
      const int x = enabled[i].X + enabled[i].OffsetX, y = enabled[i].Y + enabled[i].OffsetY;
      // Stations sharing a pixel (a K-NET and a KiK-net station at one site) show the one drawn last.
      std::size_t shown = i;
      // Keeping the last row within one pixel in each direction picks the station that ends up on
      // top when stations are drawn in list order.
      for (std::size_t j = 0; j < enabled.size(); ++j)
        if (std::abs(enabled[j].X - x) <= 1 && std::abs(enabled[j].Y - y) <= 1) shown = j;
      const QRgb pixel = image.pixel(x, y);
      // A few neighbouring indices share one colour in the service's table, so the colour is what must agree.
      if (values[shown] >= 0) {
        EXPECT_EQ(pixel, ScaleColors[values[shown]]) << qPrintable(enabled[i].Code) << " t=" << t;
        // This is the client's round trip: the decoded colour must map back to an index whose
        // colour equals the model's.
        EXPECT_EQ(ScaleColors[ColorToIndexScale(pixel)], ScaleColors[values[shown]]);
      } else {
        EXPECT_TRUE(IsGreyColor(pixel)) << qPrintable(enabled[i].Code) << " t=" << t;
      }
    }
  }
  FreeColorBlock();
}

// At t = 3 nothing has happened yet. A background pixel must be fully transparent, and the 130×32
// top-left corner holding the caption needs over 100 opaque black pixels.
TEST(SimRealTimeImage, BackgroundIsTransparentAndCaptionIsBlack) {
  const QImage image = Decoded(MakeService().RealTimeGif(KIacmap_s, At(3)));
  EXPECT_EQ(image.pixel(351, 399), 0u);
  int black = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 130; ++x) black += image.pixel(x, y) == 0xFF000000u;
  EXPECT_GT(black, 100);
}

TEST(SimShaking, EveryKindMovesAndBoreholesShakeLess) {
  const TSimService service = MakeService();
  TShakingModel model(service.Scenario(), LoadSimStations());
  ASSERT_FALSE(model.Stations().empty());
  // Negative values count as 0, so stations without a value cannot pull a total down.
  const auto sum = [&model](int kind, int t) {
    std::vector<int> values;
    model.StationValues(static_cast<TTrevlinIndex>(kind), t, values);
    long long total = 0;
    for (const int v : values) total += std::max(v, 0);
    return total;
  };
  for (int kind = 0; kind < TrevlinIndexCount; ++kind)
    EXPECT_GT(sum(kind, 50), sum(kind, 10) + 500) << TrevlinIndexURLStr[kind];
  // Kind + 8 is treated as the borehole counterpart of kind, and its total at t = 50 must be the
  // smaller one.
  for (int kind = 0; kind < 8; ++kind) EXPECT_LT(sum(kind + 8, 50), sum(kind, 50)) << TrevlinIndexURLStr[kind];
  // Ten minutes on the shaking has faded back to the noise.
  EXPECT_LT(sum(KIjma_s, 620), sum(KIjma_s, 10) * 12 / 10);
}

// Before the origin only noise shows. It must repeat exactly for the same second, change between
// seconds, take more than five distinct values, and stay below 30.
TEST(SimShaking, NoiseVariesByStationAndSecondButRepeats) {
  const TSimService service = MakeService();
  TShakingModel model(service.Scenario(), LoadSimStations());
  std::vector<int> a, b, again;
  model.StationValues(KIacmap_s, 3, a);
  model.StationValues(KIacmap_s, 4, b);
  model.StationValues(KIacmap_s, 3, again);
  EXPECT_EQ(a, again);
  EXPECT_NE(a, b);
  EXPECT_GT(std::set<int>(a.begin(), a.end()).size(), 5u);
  EXPECT_LT(*std::max_element(a.begin(), a.end()), 30);
}

TEST(SimPsWaveImage, CirclesLieAtTheTravelledDistancesAndTheCrossOnTheEpicentre) {
  const TSimService service = MakeService();
  const TWarning warning = *service.WarningOf(At(40));
  const QImage image = Decoded(service.PsWaveGif(At(40)));
  ASSERT_EQ(image.size(), QSize(ImageWidth, ImageHeight));
  float p = 0, s = 0;
  // At t = 40 the wave has travelled for 20 s, and p and s are the two radii in km.
  SecondToDistance(20, warning.Depth, p, s);
  ASSERT_GT(s, 20);
  const TPoint grid = GeoToGrid(warning.Epicenter());
  // Subtracting ImageGridColumn turns a grid column into an image x; rows need no shift.
  const TPoint centre{grid.X - ImageGridColumn, grid.Y};
  // The epicentre cross is two red diagonals, each 11 pixels long.
  for (int d = -5; d <= 5; ++d) {
    EXPECT_EQ(image.pixel(centre.X + d, centre.Y + d), 0xFFFF0000u) << d;
    EXPECT_EQ(image.pixel(centre.X + d, centre.Y - d), 0xFFFF0000u) << d;
  }
  int blue = 0, blueOnCircle = 0, red = 0, redOnCircle = 0;
  for (int y = 0; y < ImageHeight; ++y)
    for (int x = 0; x < ImageWidth; ++x) {
      const QRgb c = image.pixel(x, y);
      if (c == 0) continue;
      const double km = KmFrom(warning.Epicenter(), x, y);
      // A pixel is about 4.5 km across.
      if (c == 0xFF0000FFu) ++blue, blueOnCircle += std::abs(km - p) < 6;
      // Red pixels inside the 11×11 cross are left out so that only the S circle and its letter
      // are counted.
      if (c == 0xFFFF0000u && (std::abs(x - centre.X) > 5 || std::abs(y - centre.Y) > 5))
        ++red, redOnCircle += std::abs(km - s) < 6;
    }
  EXPECT_GT(blueOnCircle, 60);
  EXPECT_GE(blueOnCircle, blue * 85 / 100);  // the rest is the letter P
  EXPECT_GT(redOnCircle, 20);
  EXPECT_GE(redOnCircle, red * 70 / 100);  // the rest is the letter S
}

// For an epicentre far to the south-west, GridToImage must give a pixel that the mask marks as
// island. The cross, including its arm five pixels up and right, must be drawn there.
TEST(SimPsWaveImage, EpicentreOfTheSouthWesternIslandsIsDrawnInsideTheBox) {
  const TSimService service = MakeService(R"({"earthquakes": [{"origin": 0, "latitude": 26.2, "longitude": 127.7,
      "depth": 30, "magnitude": 6.5, "reports": [{"time": 3, "number": 1}]}]})");
  const TWarning warning = *service.WarningOf(At(8));
  const auto inBox = GridToImage(GeoToGrid(warning.Epicenter()));
  ASSERT_TRUE(inBox.has_value());
  EXPECT_EQ(SimMaskAt(inBox->X, inBox->Y), mvIsland);
  const QImage image = Decoded(service.PsWaveGif(At(8)));
  EXPECT_EQ(image.pixel(inBox->X, inBox->Y), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(inBox->X + 5, inBox->Y - 5), 0xFFFF0000u);
}

// At t = 10 the quake has not happened, and at t = 200 its report, held from 24 to 144, has
// lapsed. In both cases the warning images are a single transparent pixel.
TEST(SimWarningImages, OneByOneTransparentPictureWhileNoWarningIsInForce) {
  const TSimService service = MakeService();
  for (const QByteArray& gif : {service.PsWaveGif(At(10)), service.EstShindoGif(At(10)), service.PsWaveGif(At(200))}) {
    const QImage image = Decoded(gif);
    ASSERT_EQ(image.size(), QSize(1, 1));
    EXPECT_EQ(image.pixel(0, 0), 0u);
  }
}

// At t = 30 the epicentre pixel must map to scale index 70 or higher. A distant city and a sea
// point must stay transparent.
TEST(SimEstShindoImage, ColoursTheLandNearTheEpicentreOnly) {
  CreateColorBlock();
  const TSimService service = MakeService();
  const TWarning warning = *service.WarningOf(At(30));
  const QImage image = Decoded(service.EstShindoGif(At(30)));
  ASSERT_EQ(image.size(), QSize(ImageWidth, ImageHeight));
  const TPoint grid = GeoToGrid(warning.Epicenter());
  const QRgb atEpicentre = image.pixel(grid.X - ImageGridColumn, grid.Y);
  EXPECT_GE(ColorToIndexScale(atEpicentre), 70);
  const TPoint sapporo = GeoToGrid({141.35f, 43.06f});
  EXPECT_EQ(image.pixel(sapporo.X - ImageGridColumn, sapporo.Y), 0u);
  const TPoint sea = GeoToGrid({142.5f, 34.0f});
  EXPECT_EQ(image.pixel(sea.X - ImageGridColumn, sea.Y), 0u);
  FreeColorBlock();
}

// The base map is fully opaque. The sea is grey 0x707070, land is darker in red, every frame-mask
// pixel is black, and more than 20 island-mask pixels differ from the sea grey.
TEST(SimBaseMap, GreyBackgroundDarkerLandAndTheIslandFrame) {
  const TSimService service = MakeService();
  const QImage image = Decoded(service.BaseMapGif());
  ASSERT_EQ(image.size(), QSize(ImageWidth, ImageHeight));
  const TPoint sea = GeoToGrid({142.5f, 34.0f});
  EXPECT_EQ(image.pixel(sea.X - ImageGridColumn, sea.Y), 0xFF707070u);
  const TPoint inland = GeoToGrid({138.5f, 36.2f});
  EXPECT_LT(qRed(image.pixel(inland.X - ImageGridColumn, inland.Y)), 0x70);
  int frame = 0, framePixels = 0, islandLand = 0;
  for (int y = 0; y < ImageHeight; ++y)
    for (int x = 0; x < ImageWidth; ++x) {
      const QRgb c = image.pixel(x, y);
      EXPECT_EQ(qAlpha(c), 255);
      if (SimMaskAt(x, y) == mvFrame) ++framePixels, frame += c == 0xFF000000u;
      if (SimMaskAt(x, y) == mvIsland) islandLand += c != 0xFF707070u;
    }
  EXPECT_GT(framePixels, 1000);
  EXPECT_EQ(frame, framePixels);
  EXPECT_GT(islandLand, 20);  // Okinawa and its neighbours inside the box
}

// ORing in full alpha on both sides compares only the RGB of pixel (8, 20) with scale colour 96.
// The right-edge pixel (54, 150) must be transparent.
TEST(SimLegend, EveryKindHasA55By301LegendOnTransparency) {
  const TSimService service = MakeService();
  for (int kind = 0; kind < TrevlinIndexCount; ++kind) {
    const QImage image = Decoded(service.LegendGif(static_cast<TTrevlinIndex>(kind)));
    ASSERT_EQ(image.size(), QSize(55, 301)) << kind;
    EXPECT_EQ(image.pixel(54, 150), 0u);
    EXPECT_EQ(image.pixel(8, 20) | 0xFF000000u, ScaleColors[96] | 0xFF000000u);
  }
}
