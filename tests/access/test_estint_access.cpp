// The estimated-intensity thread: the value at the user's place with its fallbacks, bad images, the
// real service's image and the polling loop that runs only during a warning.

#include <gtest/gtest.h>

#include "EstIntAccess.h"
#include "EstShindoScan.h"
#include "GifWriter.h"
#include "ImageTesting.h"

namespace {

// Shared by the request and every response below, so each response matches the request time the
// loop asks for.
const TDateTime Second = 45175.50005787037;  // 2023-09-06 12:00:05

// Gives each listed point its list position as Index; slots after the list stay zero-initialised,
// so callers pass no more points than TNearestSpots holds.
TNearestSpots NearestAt(std::initializer_list<TPoint> scanPoints) {
  TNearestSpots nearest{};
  int i = 0;
  for (TPoint p : scanPoints) {
    nearest[i].Index = i;
    nearest[i++].ScanPoint = p;
  }
  return nearest;
}

TEST(EstShindoValue, PlaceThenNearestStations) {
  QImage picture = TransparentPicture();
  // Grid x is pixel x plus 124, so grid (224, 50) reads pixel 224 - 124 = 100.
  picture.setPixel(100, 50, ScaleColors[60]);  // the place: grid (224, 50)
  picture.setPixel(30, 30, ScaleColors[46]);
  picture.setPixel(31, 30, 0xFF808080);
  // The first station is transparent and the second carries scale 46, so a place without its own
  // colour falls through to 46.
  const TNearestSpots nearest = NearestAt({{5, 5}, {30, 30}, {31, 30}, {6, 6}});
  struct TCase {
    const char* What;
    TPoint Place;
    TNearestSpots Nearest;
    int Scale;
    TAlphaColor Color;
  } cases[] = {
      {"place coloured", {224, 50}, nearest, 60, ScaleColors[60]},
      {"place transparent", {225, 50}, nearest, 46, ScaleColors[46]},
      {"west of the image", {100, 50}, nearest, 46, ScaleColors[46]},
      {"outside the grid", {-5, 9000}, nearest, 46, ScaleColors[46]},
      {"grey station", {225, 50}, NearestAt({{31, 30}, {30, 30}, {5, 5}, {5, 5}}), -1, 0xFF808080},
      {"all transparent", {225, 50}, NearestAt({{5, 5}, {6, 6}, {7, 7}, {8, 8}}), -1, 0},
  };
  // Every case reads the same picture; only the place and the station order change.
  for (const TCase& c : cases) {
    const TEstShindoValue value = ReadEstShindo(picture, c.Place, c.Nearest);
    EXPECT_EQ(value.Scale, c.Scale) << c.What;
    EXPECT_EQ(value.Color, c.Color) << c.What;
  }
}

TEST(EstShindoValue, StationOutsideTheImageIsSkipped) {
  QImage picture = TransparentPicture(352, 200);
  picture.setPixel(30, 30, ScaleColors[46]);
  QStringList skipped;
  // With a 352 by 200 image, (30, 300) lies below it and (400, 5) beyond its right edge, so both
  // land in skipped and (30, 30) supplies 46; the place itself maps to pixel x -124 and is never
  // read.
  const TEstShindoValue value = ReadEstShindo(picture, {0, 0}, NearestAt({{30, 300}, {400, 5}, {30, 30}}), &skipped);
  EXPECT_EQ(value.Scale, 46);
  EXPECT_EQ(skipped.size(), 2);
}

class EstIntAccess : public ::testing::Test {
 protected:
  TAccessScope Scope;
  TRecordingView View;
};

TEST_F(EstIntAccess, URLOfTheServicePath) {
  EXPECT_EQ(TEstIntAccess::BuildEstIntURL(Second).toStdString(),
            "http://monitor.test/data/map_img/EstShindoImg/eew/20230906/20230906120005.eew.gif");
}

TEST_F(EstIntAccess, EveryAnalysedImageIsHandedOver) {
  QImage picture = TransparentPicture();
  picture.setPixel(100, 50, ScaleColors[60]);
  SetCurrentPlace({.GridPoint = TPoint{224, 50}});
  struct TCase {
    const char* What;
    QByteArray Body;
    int Scale;
    TAlphaColor Color;
    QStringList Logged;
  } cases[] = {
      {"image", EncodeGif(picture), 60, ScaleColors[60], {}},
      {"undecodable", QByteArray(3000, 'x'), -1, 0, {"TEstIntAccess.DoEstShindo"}},
      {"350 wide", EncodeGif(picture.copy(0, 0, 350, 400)), -1, 0, {}},
  };
  TEstIntAccess thread(&View);
  for (const TCase& c : cases) {
    // Cleared per case so the size check sees only this case's hand-over, including the failures
    // that still report scale -1.
    View.EstCalls.clear();
    thread.DoEstShindo(*MakeResponse(akEstInt, Second, c.Body));
    ASSERT_EQ(View.EstCalls.size(), 1u) << c.What;
    EXPECT_EQ(View.EstCalls[0].Scale, c.Scale) << c.What;
    EXPECT_EQ(View.EstCalls[0].Color, c.Color) << c.What;
    EXPECT_EQ(Scope.LogSources(), c.Logged) << c.What;
  }
}

// The real image of a warning: the place's own pixel where it is coloured, the stations elsewhere.
TEST_F(EstIntAccess, RealServiceImage) {
  TEstIntAccess thread(&View);
  const QByteArray real = ReadAccessFixture("estshindo_during_warning.gif");
  // Grid 124 + 156 reads pixel (156, 255), expected to be coloured in the fixture.
  SetCurrentPlace({.GridPoint = TPoint{124 + 156, 255}});
  thread.DoEstShindo(*MakeResponse(akEstInt, Second, real));
  // The place's pixel (10, 390) is tried first, then station (156, 255); the equal scale at the
  // end shows the fallback reached that coloured pixel.
  SetCurrentPlace({.GridPoint = TPoint{124 + 10, 390}, .Nearest = NearestAt({{10, 390}, {156, 255}})});
  thread.DoEstShindo(*MakeResponse(akEstInt, Second, real));
  ASSERT_EQ(View.EstCalls.size(), 2u);
  EXPECT_GE(View.EstCalls[0].Scale, 30);
  EXPECT_LE(View.EstCalls[0].Scale, 60);
  EXPECT_EQ(View.EstCalls[1].Scale, View.EstCalls[0].Scale);
}

TEST_F(EstIntAccess, LoopRunsOnlyDuringAWarning) {
  TEstIntAccess thread(&View);
  const QByteArray image = EncodeGif(TransparentPicture());
  const std::int64_t counted = EstIntCount.load();
  RequestTime = Second;
  // One millisecond as a day fraction: the thread is already due when it starts.
  NextAccessTime = AdjustedNow() - 1.0 / MSecsPerDay;
  // No warning: no request, a late response counted and dropped.
  ResponseQueue[akEstInt]->Push(MakeResponse(akEstInt, Second, image));
  thread.Start();
  ASSERT_TRUE(WaitUntil([&] { return EstIntCount.load() == counted + 1; }));
  EXPECT_EQ(RequestQueue->Count(), 0u);

  // Setting the flag makes the running loop queue exactly one request for Second.
  EEWActive = true;
  ASSERT_TRUE(WaitUntil([] { return RequestQueue->Count() == 1; }));
  // Two responses of one second: one analysis.
  ResponseQueue[akEstInt]->Push(MakeResponse(akEstInt, Second, image));
  // Both carry the same second, so the count rises by two while the view gets a single call.
  ResponseQueue[akEstInt]->Push(MakeResponse(akEstInt, Second, image));
  ASSERT_TRUE(WaitUntil([&] { return EstIntCount.load() == counted + 3; }));
  // Stopped and joined before the requests and view calls are read, so no worker touches them
  // meanwhile.
  thread.Terminate();
  thread.WaitFor();
  const std::vector<TRequestRec> requests = Scope.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].AccessKind, akEstInt);
  EXPECT_EQ(requests[0].DateTime, Second);
  EXPECT_EQ(View.EstCalls.size(), 1u);
}

}  // namespace
