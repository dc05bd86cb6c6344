// The real-time image thread: URLs, the scan of one image into the stations, the noise test and its
// averages, bad images, the real service's images, and the polling loop with a recording view.

#include <gtest/gtest.h>

#include "DateTime.h"
#include "GifWriter.h"
#include "ImageTesting.h"
#include "MonitorGif.h"
#include "SpotList.h"
#include "TrevlinAccess.h"

namespace {

// 2023-09-06 12:00:05 as a day count; a literal, since the date helpers cannot run during static
// initialisation (their epoch constant may not be set yet).
const TDateTime Second = 45175.50005787037;

// Two stations per test picture beside the corner where the service writes its title.
const std::vector<TPoint> TwoSpots = {{100, 100}, {200, 300}};

QByteArray PictureWith(const std::vector<std::pair<TPoint, TAlphaColor>>& pixels, int width = 352, int height = 400) {
  QImage picture = TransparentPicture(width, height);
  for (const auto& [p, colour] : pixels) picture.setPixel(p.X, p.Y, colour);
  return EncodeGif(picture);
}

QByteArray ScalesPicture(int first, int second) {
  return PictureWith({{TwoSpots[0], ScaleColors[first]}, {TwoSpots[1], ScaleColors[second]}});
}

class TrevlinAccess : public ::testing::Test {
 protected:
  TAccessScope Scope;
  TRecordingView View;
};

TEST_F(TrevlinAccess, URLOfTheServicePath) {
  EXPECT_EQ(TTrevlinAccess::BuildTrevlinURL(Second, KIacmap_s).toStdString(),
            "http://monitor.test/data/map_img/RealTimeImg/acmap_s/20230906/20230906120005.acmap_s.gif");
  EXPECT_EQ(TTrevlinAccess::BuildTrevlinURL(Second, KIrsp1000_b).toStdString(),
            "http://monitor.test/data/map_img/RealTimeImg/rsp1000_b/20230906/20230906120005.rsp1000_b.gif");
  EXPECT_EQ(TTrevlinAccess::BuildTrevlinURL(Second, TrevlinIndexCount), "");
  SetHosts({});
  EXPECT_EQ(TTrevlinAccess::BuildTrevlinURL(Second, KIacmap_s), "");
}

TEST_F(TrevlinAccess, PixelsBecomeColoursAndScales) {
  struct TCase {
    TAlphaColor Colour;
    int Scale;
  } cases[] = {{ScaleColors[0], 0}, {ScaleColors[49], 49}, {ScaleColors[99], 99}, {0xFF00CF8B, 20},
               {0xFFFFFFFF, -1},    {0xFF000000, -1},      {0xFF808080, -1},      {0, -1}};
  for (const TCase& c : cases) {
    TTrevlinAccess thread(&View, MakeSpots({{50, 60}}), MakeAreas(4));
    ASSERT_TRUE(thread.UpdateSpotList(*MakeResponse(akTrevlin, Second, PictureWith({{{50, 60}, c.Colour}}))));
    const TTrevlinRec& spot = *thread.SpotList()[0];
    EXPECT_EQ(spot.Color, c.Colour);
    EXPECT_EQ(spot.Scale, c.Scale) << std::hex << c.Colour;
    EXPECT_EQ(spot.AveragedScale, 0);
  }
}

TEST_F(TrevlinAccess, SpotCountOnlyFromAccelerationImages) {
  TTrevlinAccess thread(&View, MakeSpots({{10, 100}, {20, 100}, {30, 100}}), MakeAreas(4));
  const QByteArray picture = PictureWith({{{10, 100}, ScaleColors[40]}, {{20, 100}, 0xFF808080}});
  SpotCount = 77;
  for (TTrevlinIndex kind : {KIjma_s, KIvcmap_s, KIacmap_b}) {
    ASSERT_TRUE(thread.UpdateSpotList(*MakeResponse(akTrevlin, Second, picture, kind)));
    EXPECT_EQ(SpotCount.load(), 77);
  }
  ASSERT_TRUE(thread.UpdateSpotList(*MakeResponse(akTrevlin, Second, picture, KIacmap_s)));
  EXPECT_EQ(SpotCount.load(), 1);
}

// Eight earlier samples of 19 in the same minute: with the new sample the average is 20 for 28 and 29.
TEST_F(TrevlinAccess, NoiseThresholdAboveTheAverage) {
  TTrevlinAccess thread(&View, MakeSpots(TwoSpots), MakeAreas(4));
  for (const auto& spot : thread.SpotList()) {
    spot->Average.Create(Second);
    for (int i = 0; i < 8; ++i) spot->Average.Add(19, Second);
  }
  ASSERT_TRUE(thread.UpdateSpotList(*MakeResponse(akTrevlin, Second, ScalesPicture(28, 29))));
  EXPECT_EQ(thread.SpotList()[0]->Average.CalcAverage(), 20);
  EXPECT_EQ(thread.SpotList()[0]->AveragedScale, 0);
  EXPECT_EQ(thread.SpotList()[1]->AveragedScale, 29);
}

TEST_F(TrevlinAccess, OtherKindsNeverStandOut) {
  TTrevlinAccess thread(&View, MakeSpots(TwoSpots), MakeAreas(4));
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(thread.UpdateSpotList(*MakeResponse(akTrevlin, Second, ScalesPicture(10, 99), KIvcmap_s)));
  EXPECT_EQ(thread.SpotList()[1]->Scale, 99);
  EXPECT_EQ(thread.SpotList()[1]->AveragedScale, 0);
}

// A station at 20 for a while, then at 40 for twelve more seconds: during a warning the baseline
// stays at 20 and the station keeps standing out; without one the 40s raise the baseline.
TEST_F(TrevlinAccess, WarningFreezesTheAverages) {
  for (bool warning : {true, false}) {
    TTrevlinAccess thread(&View, MakeSpots(TwoSpots), MakeAreas(4));
    EEWActive = false;
    for (int i = 0; i < 4; ++i)
      ASSERT_TRUE(thread.UpdateSpotList(*MakeResponse(akTrevlin, Second, ScalesPicture(20, 20))));
    EEWActive = warning;
    for (int i = 0; i < 12; ++i) {
      ASSERT_TRUE(thread.UpdateSpotList(*MakeResponse(akTrevlin, Second, ScalesPicture(40, 20))));
      if (warning) {
        EXPECT_EQ(thread.SpotList()[0]->AveragedScale, 40) << i;
      }
    }
    EXPECT_EQ(thread.SpotList()[0]->Average.CalcAverage(), warning ? 20 : 35);
    EXPECT_EQ(thread.SpotList()[0]->AveragedScale, warning ? 40 : 0);
  }
}

TEST_F(TrevlinAccess, BadImagesAreNotScanned) {
  const QByteArray good = ScalesPicture(40, 50);
  QByteArray html = "<html><body>404 Not Found</body></html>";
  html.append(QByteArray(2000, ' '));
  // 35 bytes whose screen claims 352 x 65,535 (a decoder would allocate 92 MB), made longer than an
  // error answer with a comment extension after the palette.
  QByteArray bomb = QByteArray::fromHex("4749463839616001ffff800000000000ff00002c00000000010001000002024401003b");
  QByteArray comment("\x21\xFE");
  for (int block = 0; block < 8; ++block) comment += '\x7F' + QByteArray(127, 'x');
  bomb.insert(19, comment + '\0');
  struct TCase {
    const char* What;
    QByteArray Body;
    const char* LogSource;  // empty: nothing logged
  } cases[] = {
      {"1024 bytes", good.left(1024), ""},
      {"error page", html, "TTrevlinAccess.Execute"},
      // Garbage from the first block on, after header and palette.
      {"corrupt", QByteArray(good).replace(13 + 768, 40, QByteArray(40, '\xFF')), "TTrevlinAccess.Execute"},
      {"350 wide", PictureWith({{TwoSpots[0], ScaleColors[40]}}, 350, 400), ""},
      {"200 high", PictureWith({{TwoSpots[0], ScaleColors[40]}}, 352, 200), ""},
      {"352 x 65535 screen", bomb, ""},
  };
  for (const TCase& c : cases) {
    TTrevlinAccess thread(&View, MakeSpots(TwoSpots), MakeAreas(4));
    ASSERT_GT(c.Body.size(), 0) << c.What;
    EXPECT_FALSE(thread.UpdateSpotList(*MakeResponse(akTrevlin, Second, c.Body))) << c.What;
    const QStringList logged = Scope.LogSources();
    EXPECT_EQ(logged, *c.LogSource ? QStringList{c.LogSource} : QStringList{}) << c.What;
    // Nothing was scanned: the second station keeps the value it had.
    EXPECT_EQ(thread.SpotList()[1]->Scale, 255) << c.What;
  }
  TTrevlinAccess thread(&View, MakeSpots(TwoSpots), MakeAreas(4));
  TResponseRec empty;
  EXPECT_FALSE(thread.UpdateSpotList(empty));
}

TEST(MonitorGif, OnlyWholeImagesAreComplete) {
  for (const char* name : {"20220318230533.jma_s.gif", "20240104122751.acmap_s.gif", "pswave_during_warning.gif",
                           "estshindo_during_warning.gif", "pswave_no_warning_1x1.gif"})
    EXPECT_TRUE(IsCompleteGif(ReadAccessFixture(name))) << name;
  EXPECT_TRUE(IsCompleteGif(EncodeGif(TransparentPicture())));
  const QByteArray real = ReadAccessFixture("pswave_during_warning.gif");
  for (qsizetype size = 0; size < real.size(); ++size) ASSERT_FALSE(IsCompleteGif(real.left(size))) << size;
  EXPECT_FALSE(IsCompleteGif(QByteArray("GIF89a") + QByteArray(2000, '\xFF')));
  EXPECT_FALSE(IsCompleteGif(QByteArray("<html>") + real.mid(6)));
}

// Qt would read a cut-off GIF as a partly transparent picture: such a body is undecodable instead.
TEST_F(TrevlinAccess, TruncatedImageIsNotScanned) {
  const QByteArray real = ReadAccessFixture("20240104122751.acmap_s.gif");
  TTrevlinAccess thread(&View, GetSpotList(), MakeAreas(4));
  for (qsizetype size : {qsizetype(1025), qsizetype(4000), real.size() - 1}) {
    EXPECT_FALSE(thread.UpdateSpotList(*MakeResponse(akTrevlin, Second, real.left(size)))) << size;
    EXPECT_EQ(Scope.LogSources(), QStringList{"TTrevlinAccess.Execute"}) << size;
  }
  // Bytes after the trailer do not matter.
  EXPECT_TRUE(thread.UpdateSpotList(*MakeResponse(akTrevlin, Second, real + QByteArray(10, '\n'))));
}

// The real service's images: most stations of the list read a scale colour (the quiet image of 2022
// has 906 of our 1109, the acceleration image of 2024 1070) and none needs the search over all colours.
TEST_F(TrevlinAccess, RealServiceImages) {
  for (const char* name : {"20220318230533.jma_s.gif", "20240104122751.acmap_s.gif"}) {
    TTrevlinAccess thread(&View, GetSpotList(), MakeAreas(4));
    const std::int64_t fullSearches = FullColorSearchCount.load();
    const TTrevlinIndex kind = QByteArray(name).contains("acmap") ? KIacmap_s : KIjma_s;
    ASSERT_TRUE(thread.UpdateSpotList(*MakeResponse(akTrevlin, Second, ReadAccessFixture(name), kind))) << name;
    int coloured = 0;
    for (const auto& spot : thread.SpotList()) coloured += spot->Scale >= 0;
    EXPECT_GT(coloured, 850) << name;
    EXPECT_LE(coloured, int(thread.SpotList().size()));
    EXPECT_EQ(FullColorSearchCount.load(), fullSearches) << name;
    if (kind == KIacmap_s) {
      EXPECT_EQ(SpotCount.load(), coloured);
    }
  }
}

TEST_F(TrevlinAccess, MainImageHandedOverWeakestFirst) {
  TTrevlinAccess thread(&View, MakeSpots({{10, 100}, {20, 100}, {30, 100}}), MakeAreas(4));
  const QByteArray picture =
      PictureWith({{{10, 100}, ScaleColors[70]}, {{20, 100}, ScaleColors[10]}, {{30, 100}, ScaleColors[40]}});
  thread.DoMainTrevlin(*MakeResponse(akTrevlin, Second, picture, KIacmap_s));
  ASSERT_EQ(View.SpotsCalls.size(), 1u);
  const auto& spots = View.SpotsCalls[0].Spots;
  ASSERT_EQ(spots.size(), 3u);
  EXPECT_EQ(spots[0].Scale, 10);
  EXPECT_EQ(spots[1].Scale, 40);
  EXPECT_EQ(spots[2].Scale, 70);
  EXPECT_EQ(View.SpotsCalls[0].DateTime, Second);
  EXPECT_EQ(View.DrawTimeCalls, 1);
  EXPECT_TRUE(View.ShindoCalls.empty());

  // The intensity image as the followed kind: one scan serves the stations and the areas.
  thread.DoMainTrevlin(*MakeResponse(akTrevlin, Second, picture, KIjma_s));
  EXPECT_EQ(View.SpotsCalls.size(), 2u);
  EXPECT_EQ(View.DrawTimeCalls, 1);
  EXPECT_EQ(View.ShindoCalls.size(), 1u);
}

TEST_F(TrevlinAccess, NothingHandedOverWhileStopping) {
  TTrevlinAccess thread(&View, MakeSpots(TwoSpots), MakeAreas(4));
  Terminating = true;
  thread.DoMainTrevlin(*MakeResponse(akTrevlin, Second, ScalesPicture(40, 50), KIjma_s));
  EXPECT_TRUE(View.SpotsCalls.empty());
  EXPECT_TRUE(View.ShindoCalls.empty());
}

// The loop: one batch of requests per NextAccessTime, and only responses newer than the last.
class TrevlinLoop : public TrevlinAccess {
 protected:
  void Due(TDateTime second) {
    RequestTime = second;
    NextAccessTime = AdjustedNow() - 1.0 / MSecsPerDay;
  }
  // Waits until the thread has taken every response queued (so it has had its turns).
  bool Drained(std::int64_t images) {
    return WaitUntil([&] { return ImageCount.load() == images && ResponseQueue[akTrevlin]->Count() == 0; });
  }
};

TEST_F(TrevlinLoop, OneBatchOfRequestsPerAccessTime) {
  TTrevlinAccess thread(&View, MakeSpots(TwoSpots), MakeAreas(4));
  const std::int64_t images = ImageCount.load();
  Due(Second);
  thread.Start();
  ASSERT_TRUE(WaitUntil([] { return RequestQueue->Count() == 2; }));
  // More turns of the loop (it takes a response) bring no more requests for the same access time.
  ResponseQueue[akTrevlin]->Push(MakeResponse(akTrevlin, Second, QByteArray(10, 'x'), KIvcmap_s));
  ASSERT_TRUE(Drained(images + 1));
  std::vector<TRequestRec> requests = Scope.TakeRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].TrevlinIndex, KIacmap_s);
  EXPECT_EQ(requests[1].TrevlinIndex, KIjma_s);
  for (const TRequestRec& r : requests) {
    EXPECT_EQ(r.AccessKind, akTrevlin);
    EXPECT_EQ(r.DateTime, Second);
  }
  EXPECT_TRUE(requests[1].URL.endsWith("/20230906120005.jma_s.gif"));

  // Following the intensity image: one request serves both.
  CurrentTrevlinIndex = KIjma_s;
  Due(Second + 1.0 / 86400);
  ASSERT_TRUE(WaitUntil([] { return RequestQueue->Count() == 1; }));
  ResponseQueue[akTrevlin]->Push(MakeResponse(akTrevlin, Second, QByteArray(10, 'x'), KIvcmap_s));
  ASSERT_TRUE(Drained(images + 2));
  requests = Scope.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].TrevlinIndex, KIjma_s);
}

TEST_F(TrevlinLoop, OnlyNewerResponsesAreAnalysed) {
  TTrevlinAccess thread(&View, MakeSpots(TwoSpots), MakeAreas(4));
  const std::int64_t images = ImageCount.load();
  const QByteArray picture = ScalesPicture(40, 50);
  const TDateTime later = Second + 2.0 / 86400, earlier = Second + 1.0 / 86400;
  ResponseQueue[akTrevlin]->Push(MakeResponse(akTrevlin, later, picture, KIacmap_s));
  ResponseQueue[akTrevlin]->Push(MakeResponse(akTrevlin, earlier, picture, KIacmap_s));
  ResponseQueue[akTrevlin]->Push(MakeResponse(akTrevlin, later, picture, KIacmap_s));
  // The intensity image beside it has its own response time, and a kind just left is dropped.
  ResponseQueue[akTrevlin]->Push(MakeResponse(akTrevlin, earlier, picture, KIjma_s));
  ResponseQueue[akTrevlin]->Push(MakeResponse(akTrevlin, later, picture, KIdcmap_s));
  thread.Start();
  ASSERT_TRUE(Drained(images + 5));
  thread.Terminate();
  thread.WaitFor();
  ASSERT_EQ(View.SpotsCalls.size(), 1u);
  EXPECT_EQ(View.SpotsCalls[0].DateTime, later);
  EXPECT_EQ(View.ShindoCalls.size(), 1u);
  EXPECT_TRUE(RequestQueue->Count() == 0);
}

}  // namespace
