// The P/S-wave analysis: the image laid onto the grid, the cross and wave-front search, the derived
// figures, the real service's image, debug output, and the thread's loop during a warning.

#include <gtest/gtest.h>

#include <climits>

#include <QDir>
#include <QTemporaryDir>

#include "Bitmap.h"
#include "Folders.h"
#include "GifWriter.h"
#include "ImageTesting.h"
#include "MaskArray.h"
#include "PSWavesAccess.h"
#include "PSWavesScan.h"

namespace {

const TDateTime Second = 45175.50005787037;  // 2023-09-06 12:00:05
const TDateTime OneSecond = 1.0 / 86400;
constexpr TAlphaColor Red = 0xFFFF0000, Blue = 0xFF0000FF;

// The arms of a cross centred on the point, as the service draws it (its centre pixel included),
// clipped at the grid's edges.
void DrawCross(TPixelArray& red, TPoint centre, std::initializer_list<int> arms) {
  red.Set(centre.X, centre.Y, true);
  for (int arm : arms)
    for (const TPoint& d : MarkArms[arm])
      if (TPixelArray::Inside(centre.X - 5 + d.X, centre.Y - 5 + d.Y))
        red.Set(centre.X - 5 + d.X, centre.Y - 5 + d.Y, true);
}

void DrawCross(QImage& picture, TPoint centre) {
  for (int d = -5; d <= 5; ++d) {
    picture.setPixel(centre.X + d, centre.Y + d, Red);
    picture.setPixel(centre.X + d, centre.Y - d, Red);
  }
}

TEST(ScanSPE, CrossOfTwoArmsMeetingAtTheCentre) {
  struct TCase {
    std::initializer_list<int> Arms;
    TPoint Epicenter;
  } cases[] = {
      {{0, 1, 2, 3}, {200, 150}}, {{0, 1}, {200, 150}}, {{2, 3}, {200, 150}}, {{0, 2}, {200, 150}},
      {{1, 3}, {200, 150}},       {{0, 3}, {0, 0}},     {{1, 2}, {0, 0}},     {{0}, {0, 0}},
  };
  for (const TCase& c : cases) {
    TPSWavesGrids grids;
    DrawCross(grids.R, {200, 150}, c.Arms);
    TPsWavesInfo info;
    ScanSPE(grids, info);
    EXPECT_EQ(info.Epicenter, c.Epicenter) << "arms " << c.Arms.size() << " from " << *c.Arms.begin();
  }
}

TEST(ScanSPE, CompleteCrossAcceptedInItsOwnWindow) {
  TPSWavesGrids grids;
  DrawCross(grids.R, {200, 150}, {0, 1, 2, 3});
  TPoint centre;
  EXPECT_TRUE(FindEpicenterMark(grids.R, 195, 145, centre));
  EXPECT_EQ(centre, (TPoint{200, 150}));
  EXPECT_FALSE(FindEpicenterMark(grids.R, 194, 145, centre));
  // A cross cut by the grid's edge is found through its two whole arms, at its own centre.
  for (TPoint centre : {TPoint{3, 300}, TPoint{200, 3}}) {
    TPSWavesGrids edge;
    DrawCross(edge.R, centre, {0, 1, 2, 3});
    TPsWavesInfo info;
    ScanSPE(edge, info);
    EXPECT_EQ(info.Epicenter, centre);
  }
}

TEST(ScanSPE, BandAroundTheCrossIsCleared) {
  TPSWavesGrids grids;
  DrawCross(grids.R, {200, 150}, {0, 1, 2, 3});
  grids.R.Set(198, 100, true);  // Epicenter.X - 2
  grids.R.Set(213, 110, true);  // Epicenter.X + 13
  grids.R.Set(214, 120, true);
  grids.B.Set(200, 50, true);
  grids.B.Set(300, 60, true);
  TPsWavesInfo info;
  ScanSPE(grids, info);
  EXPECT_EQ(info.SWave, (TPoint{214, 120}));
  EXPECT_EQ(info.PWave, (TPoint{300, 60}));
}

// Before the S circle is drawn there is no S front, not the remains of the cross left of the band.
TEST(ScanSPE, CrossAloneHasNoFronts) {
  TPSWavesGrids grids;
  DrawCross(grids.R, {200, 150}, {0, 1, 2, 3});
  grids.R.Set(194, 150, true);  // an S pixel just left of the mark stays
  TPsWavesInfo info;
  ScanSPE(grids, info);
  EXPECT_EQ(info.Epicenter, (TPoint{200, 150}));
  EXPECT_EQ(info.SWave, (TPoint{194, 150}));
  grids.R.Set(194, 150, false);
  ScanSPE(grids, info);
  EXPECT_EQ(info.SWave, (TPoint{}));
  EXPECT_EQ(info.PWave, (TPoint{}));
}

TEST(ScanSPE, SearchBoundsOfTheFronts) {
  struct TCase {
    TPoint Red, Blue;
    TPoint SWave, PWave;
  } cases[] = {
      {{469, 10}, {475, 556}, {0, 0}, {475, 556}},   // last seven columns: never S; blue anywhere
      {{10, 550}, {0, 0}, {0, 0}, {0, 0}},           // last seven rows
      {{468, 549}, {10, 20}, {468, 549}, {10, 20}},  // the last pixel searched
  };
  for (const TCase& c : cases) {
    TPSWavesGrids grids;
    grids.R.Set(c.Red.X, c.Red.Y, true);
    if (c.Blue != TPoint{}) grids.B.Set(c.Blue.X, c.Blue.Y, true);
    TPsWavesInfo info;
    ScanSPE(grids, info);
    EXPECT_EQ(info.Epicenter, (TPoint{}));
    EXPECT_EQ(info.SWave, c.SWave);
    EXPECT_EQ(info.PWave, c.PWave);
  }
}

// A place 50 pixels and 100 km from the epicentre gives the image 2 km per pixel.
TEST(CalcPSWaves, WorkedValues) {
  const TPointF epicenter{139.0f, 35.0f};
  TPointF place{139.0f, 35.9f};
  while (RoundToInt(GetHubenyDistance(epicenter, place)) > 100) place.Y -= 0.0002f;
  ASSERT_EQ(RoundToInt(GetHubenyDistance(epicenter, place)), 100);
  const TPSWavesContext context{{200, 200}, place, Second - 10 * OneSecond, Second};
  struct TCase {
    const char* What;
    TPoint SWave;
    TDateTime OriginTime;
    int SDistance, ArrivalSec;
  } cases[] = {
      {"S on its way", {200, 130}, context.OriginTime, 40, 15},
      {"S arrived", {200, 100}, context.OriginTime, 100, 0},
      {"no S circle", {0, 0}, context.OriginTime, 0, 999999},
      {"no origin time", {200, 130}, 0, 40, 999999},
  };
  for (const TCase& c : cases) {
    TPsWavesInfo info;
    info.Epicenter = {200, 150};
    info.EpicenterF = epicenter;
    info.PWave = {230, 150};
    info.SWave = c.SWave;
    TPSWavesContext withOrigin = context;
    withOrigin.OriginTime = c.OriginTime;
    QString error;
    ASSERT_TRUE(CalcPSWavesWithEpicenter(info, withOrigin, error)) << c.What;
    EXPECT_EQ(info.EpicenterToCurrPointF, 100);
    EXPECT_EQ(info.PRadius, 30);
    EXPECT_EQ(info.PDistance, 60);
    EXPECT_EQ(info.SDistance, c.SDistance) << c.What;
    EXPECT_EQ(info.TravelTime, c.OriginTime > 0 ? 10 : 0) << c.What;
    EXPECT_EQ(info.ArrivalSec, c.ArrivalSec) << c.What;
  }
}

TEST(CalcPSWaves, PointsAtTheEndsOfTheIntRange) {
  // Differences of such points do not fit an int: they are taken in double.
  TPsWavesInfo info;
  info.Epicenter = {INT_MIN, INT_MIN};
  info.EpicenterF = {139, 35};
  info.PWave = {INT_MAX, 0};
  info.SWave = {0, INT_MAX};
  QString error;
  EXPECT_TRUE(CalcPSWavesWithEpicenter(info, {{INT_MAX, INT_MAX}, {139, 36}, 0, Second}, error));
  EXPECT_GT(info.PDistance, 0);
  EXPECT_GT(info.SDistance, 0);
}

TEST(CalcPSWaves, NoEpicentreOrNoScale) {
  TPsWavesInfo none;
  QString error;
  EXPECT_FALSE(CalcPSWavesWithEpicenter(none, {{10, 10}, {139, 35}, 0, Second}, error));
  EXPECT_TRUE(error.isEmpty());
  TPsWavesInfo onPlace;
  onPlace.Epicenter = {10, 10};
  onPlace.PWave = {20, 10};
  EXPECT_FALSE(CalcPSWavesWithEpicenter(onPlace, {{10, 10}, {139, 35}, 0, Second}, error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(BitmapToByteArray, MainMapRightIslandBoxDown) {
  auto mask = std::make_unique<TMaskArray>();
  (*mask)[10][100] = mvIsland;
  (*mask)[20][300] = mvIsland;  // would land below the grid
  (*mask)[100][100] = mvMap;
  (*mask)[101][100] = mvMap;
  (*mask)[102][100] = mvMap;
  (*mask)[50][50] = mvFrame;
  QImage picture = TransparentPicture(352, 450);
  picture.setPixel(10, 100, Red);
  picture.setPixel(20, 300, Red);
  picture.setPixel(100, 100, Blue);
  picture.setPixel(101, 100, 0xFF000000);  // black: nothing
  picture.setPixel(102, 100, 0xFFFFFFFF);
  picture.setPixel(50, 50, Red);
  picture.setPixel(100, 420, Red);  // below the mask's rows
  TPSWavesGrids grids;
  ASSERT_TRUE(BitmapToByteArray(picture, *mask, grids));
  std::vector<std::pair<TPoint, std::pair<bool, bool>>> set;
  for (int y = 0; y < GridHeight; ++y)
    for (int x = 0; x < GridWidth; ++x)
      if (grids.R(x, y) || grids.B(x, y)) set.push_back({{x, y}, {grids.R(x, y), grids.B(x, y)}});
  const std::vector<std::pair<TPoint, std::pair<bool, bool>>> expected = {
      {{224, 100}, {false, true}}, {{226, 100}, {true, true}}, {{10, 449}, {true, false}}};
  EXPECT_EQ(set, expected);

  EXPECT_FALSE(BitmapToByteArray(TransparentPicture(350, 400), *mask, grids));
  EXPECT_TRUE(BitmapToByteArray(TransparentPicture(352, 10), *mask, grids));
}

// The real image of the 2022 Noto warning: the cross on the Noto peninsula, the P circle well outside
// the S circle as the two speeds make it.
TEST(PSWavesRealImage, EpicentreAndRadii) {
  InitGrid();
  LoadMaskArray();
  TPSWavesGrids grids;
  ASSERT_TRUE(BitmapToByteArray(DecodeBitmap(ReadAccessFixture("pswave_during_warning.gif")), MaskArray, grids));
  TPsWavesInfo info;
  ScanSPE(grids, info);
  ASSERT_NE(info.Epicenter, (TPoint{}));
  info.EpicenterF = GridToGeo(info.Epicenter);
  EXPECT_NEAR(info.EpicenterF.X, 137.3, 0.2);
  EXPECT_NEAR(info.EpicenterF.Y, 37.5, 0.2);
  const TPointF tokyo{139.69f, 35.69f};
  QString error;
  ASSERT_TRUE(CalcPSWavesWithEpicenter(info, {GeoToGrid(tokyo), tokyo, 0, Second}, error));
  EXPECT_GT(info.SRadius, 20);
  EXPECT_GT(info.PRadius, info.SRadius);
  const double ratio = double(info.PDistance) / info.SDistance;
  EXPECT_GT(ratio, 1.5);
  EXPECT_LT(ratio, 2.1);

  TPSWavesGrids small;
  EXPECT_FALSE(BitmapToByteArray(DecodeBitmap(ReadAccessFixture("pswave_no_warning_1x1.gif")), MaskArray, small));
}

TEST(PSWavesDebug, LineOfOneAnalysis) {
  TPsWavesInfo info;
  info.PWave = {10, 20};
  info.SWave = {30, 40};
  info.Epicenter = {13, 24};
  info.EpicenterF = {139.71f, 35.66f};
  info.PRadius = 5;
  info.SRadius = 22;
  info.EpicenterScanned = true;
  EXPECT_EQ(PSWavesDebugLine(Second, info, 12.4f, 7.5f).toStdString(),
            "2023-09-06 12:00:05 PWave=10,20 SWave=30,40 Epicenter=13,24 EpicenterF=139.7,35.7 PRadius=5 "
            "SRadius=23 PCalcRadius=5 SCalcRadius=22 PDistance=12km SDistance=8km EpicenterScanned=Yes");
}

class PSWavesAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& column : MaskArray) column.fill(mvMap);
    ASSERT_TRUE(Folder.isValid());
    InitFolderFor(Folder.path(), QStringLiteral("test"));
    const TPointF tokyo{139.69f, 35.69f};
    SetCurrentPlace({.Point = tokyo, .GridPoint = GeoToGrid(tokyo)});
  }
  void TearDown() override {
    InitFolderFor(ExecutableFolder(), AppName());
    LoadMaskArray();
  }
  // A warning image: the cross at image pixel (250, 200), a blue and a red front pixel outside the
  // band of columns cleared around it.
  static QByteArray WarningImage(bool withCross = true) {
    QImage picture = TransparentPicture();
    if (withCross) DrawCross(picture, {250, 200});
    picture.setPixel(220, 120, Blue);
    picture.setPixel(220, 160, Red);
    return EncodeGif(picture);
  }

  TAccessScope Scope;
  TRecordingView View;
  QTemporaryDir Folder;
};

TEST_F(PSWavesAccess, CrossFoundInTheImage) {
  TPSWavesAccess thread(&View);
  thread.DoPSWaves(*MakeResponse(akPSWaves, Second, WarningImage()));
  ASSERT_EQ(View.PSWavesCalls.size(), 1u);
  const TPsWavesInfo& info = View.PSWavesCalls[0];
  EXPECT_TRUE(info.EpicenterScanned);
  EXPECT_EQ(info.Epicenter, (TPoint{374, 200}));
  EXPECT_EQ(info.EpicenterF, GridToGeo({374, 200}));
  EXPECT_EQ(info.PWave, (TPoint{344, 120}));
  EXPECT_EQ(info.SWave, (TPoint{344, 160}));
  EXPECT_EQ(info.PRadius, 85);
  EXPECT_EQ(info.SRadius, 50);
}

TEST_F(PSWavesAccess, ReportGivesTheMissingCross) {
  TEEWRec report;
  report.TrevlinTime = Second;
  report.EpicenterF = GridToGeo({374, 200});
  SetLatestEEW(report);
  TPSWavesAccess thread(&View);
  thread.DoPSWaves(*MakeResponse(akPSWaves, Second, WarningImage(false)));
  ASSERT_EQ(View.PSWavesCalls.size(), 1u);
  EXPECT_FALSE(View.PSWavesCalls[0].EpicenterScanned);
  EXPECT_EQ(View.PSWavesCalls[0].Epicenter, GeoToGrid(report.EpicenterF));
}

TEST_F(PSWavesAccess, ImagesThatGiveNothing) {
  IsDebug = true;
  TEEWRec report;
  report.TrevlinTime = Second - OneSecond;  // older than the image, and it does not catch up
  SetLatestEEW(report);
  struct TCase {
    const char* What;
    QByteArray Body;
    QStringList Logged;
  } cases[] = {
      {"no cross, old report", WarningImage(false), {"TPSWavesAccess.DoPSWaves"}},
      {"1 x 1", ReadAccessFixture("pswave_no_warning_1x1.gif"), {}},
      // 35 bytes whose screen claims 352 x 65,535: refused from the header, like any other size.
      {"352 x 65535 screen",
       QByteArray::fromHex("4749463839616001ffff800000000000ff00002c00000000010001000002024401003b"),
       {}},
      {"undecodable", QByteArray(2000, 'x'), {"BitmapToByteArray"}},
  };
  TPSWavesAccess thread(&View);
  for (const TCase& c : cases) {
    thread.DoPSWaves(*MakeResponse(akPSWaves, Second, c.Body));
    EXPECT_TRUE(View.PSWavesCalls.empty()) << c.What;
    EXPECT_EQ(Scope.LogSources(), c.Logged) << c.What;
  }
}

// Debug mode: the pictures go below the capture folder under a safe name of the report id.
TEST_F(PSWavesAccess, DebugPicturesAndLine) {
  IsDebug = true;
  TEEWRec report;
  report.ReportID = QStringLiteral("../../20230906120000");
  report.OriginTIme = Second - 10 * OneSecond;
  report.DepthInt = 10;
  SetLatestEEW(report);
  TPSWavesAccess thread(&View);
  thread.DoPSWaves(*MakeResponse(akPSWaves, Second, WarningImage()));
  const QString base = CaptureFolder() + "/" + SafeFileName(report.ReportID);
  EXPECT_TRUE(QFile::exists(base + "PS_Src/20230906-120005.png"));
  const QImage extracted(base + "PS_Ex/20230906-120005.png");
  EXPECT_EQ(extracted.size(), QSize(GridWidth, GridHeight));
  EXPECT_EQ(extracted.pixel(344, 120), Blue);
  EXPECT_EQ(extracted.pixel(344, 160), Red);
  EXPECT_EQ(extracted.pixel(374, 200), 0u);  // the cross, cleared before the fronts are searched
  EXPECT_EQ(extracted.pixel(369, 195), 0u);
  ASSERT_EQ(thread.WavesList().size(), 1);
  EXPECT_TRUE(thread.WavesList()[0].contains("PDistance=57km SDistance=32km EpicenterScanned=Yes"))
      << thread.WavesList()[0].toStdString();
  EXPECT_EQ(QDir(CaptureFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(PSWavesAccess, LoopDuringAWarningAndItsDebugFile) {
  const std::int64_t counted = PSWavesCount.load();
  TPSWavesAccess thread(&View);
  RequestTime = Second;
  NextAccessTime = AdjustedNow() - 1.0 / MSecsPerDay;
  ResponseQueue[akPSWaves]->Push(MakeResponse(akPSWaves, Second, WarningImage()));
  thread.Start();
  ASSERT_TRUE(WaitUntil([&] { return PSWavesCount.load() == counted + 1; }));
  EXPECT_EQ(RequestQueue->Count(), 0u);
  EXPECT_TRUE(View.Read(&TRecordingView::PSWavesCalls).empty());

  IsDebug = true;
  EEWActive = true;
  ASSERT_TRUE(WaitUntil([] { return RequestQueue->Count() == 1; }));
  ResponseQueue[akPSWaves]->Push(MakeResponse(akPSWaves, Second, WarningImage()));
  ResponseQueue[akPSWaves]->Push(MakeResponse(akPSWaves, Second, WarningImage()));
  ASSERT_TRUE(WaitUntil([&] { return PSWavesCount.load() == counted + 3; }));
  EXPECT_EQ(View.Read(&TRecordingView::PSWavesCalls).size(), 1u);

  // The warning ends: its lines go to one file in the program's folder.
  EEWActive = false;
  const QStringList filter{"??????PSWaves.txt"};
  ASSERT_TRUE(WaitUntil([&] { return !QDir(AppFolder()).entryList(filter).isEmpty(); }));
  thread.Terminate();
  thread.WaitFor();
  EXPECT_TRUE(thread.WavesList().isEmpty());
  QFile file(AppFolder() + "/" + QDir(AppFolder()).entryList(filter)[0]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(
      text.startsWith("\xEF\xBB\xBF"
                      "2023-09-06 12:00:05 PWave=344,120"));
  EXPECT_TRUE(text.endsWith("EpicenterScanned=Yes\r\n"));
}

}  // namespace
