// The P/S-wave display: the rest distance's text and urgency at the thresholds, the ring's alpha, the
// overlay's bounds, the distance chart, and the window's boxes, overlay and chart during a warning and
// after its reset.

#include <QLineEdit>
#include <climits>

#include "Grid.h"
#include "ImageView.h"
#include "PSWavesPictures.h"
#include "WindowTesting.h"

namespace {

int CountPixels(const QImage& image, const std::function<bool(QRgb)>& match) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += match(image.pixel(x, y));
  return count;
}

// The pixel, or transparent off the picture.
QRgb At(const QImage& image, int x, int y) { return image.valid(x, y) ? image.pixel(x, y) : 0; }

bool Transparent(const QImage& image) {
  return CountPixels(image, [](QRgb c) { return qAlpha(c) != 0; }) == 0;
}

TPsWavesInfo Waves(int travelTime, int pRadius, int sRadius, TPoint epicenter) {
  TPsWavesInfo info;
  info.TravelTime = travelTime;
  info.PRadius = pRadius;
  info.SRadius = sRadius;
  info.Epicenter = epicenter;
  return info;
}

TEST(PSWavesPictures, RestDistanceTextAndUrgencyAtTheThresholds) {
  struct TCase {
    int Epicentral, SDistance;
    const char* Text;
    TAlphaColor Color;
    bool Bold;
  };
  const TCase cases[] = {
      {100, 61, "39 km", PSRed, true},     {100, 60, "40 km", PSRed, true},
      {100, 59, "41 km", PSGreen, true},   {200, 80, "120 km", PSGreen, true},
      {200, 79, "121 km", PSBlack, false}, {100, 100, "到達", PSBlack, true},
      {100, 150, "到達", PSBlack, true},   {100, 0, "100 km", PSGreen, true},  // no S circle: the whole distance
      {0, 0, "到達", PSBlack, true},       {INT_MAX, INT_MIN, "4294967295 km", PSBlack, false},
  };
  for (const TCase& c : cases) {
    const TRestDistance rest = RestDistance(c.Epicentral, c.SDistance);
    EXPECT_EQ(rest.Text, QString::fromUtf8(c.Text)) << c.Epicentral << "/" << c.SDistance;
    EXPECT_EQ(rest.Color, c.Color) << c.Epicentral << "/" << c.SDistance;
    EXPECT_EQ(rest.Bold, c.Bold) << c.Epicentral << "/" << c.SDistance;
  }
  TPsWavesInfo info;
  info.EpicenterToCurrPointF = 100;
  EXPECT_EQ(PSWavesTexts(info).Epicentral, QStringLiteral("100 km"));
  EXPECT_TRUE(PSWavesTexts(info).SRadius.isEmpty());  // no S circle: the box keeps its text
  info.SDistance = 61;
  EXPECT_EQ(PSWavesTexts(info).SRadius, QStringLiteral("61 km"));
}

TEST(PSWavesPictures, RingIsClearInsideAndRisesToAlpha96AtTheRim) {
  const QImage ring = MakeWaveRing(200, 200, PSBlue);
  ASSERT_EQ(ring.size(), QSize(200, 200));
  // Along a radius from the centre: gradient alpha round(96 t), then 3 x max(0, a - 64).
  struct TCase {
    int Offset, Alpha;
  };
  const TCase cases[] = {{0, 0}, {50, 0}, {66, 0}, {67, 3}, {68, 6}, {70, 12}, {85, 54}, {99, 96}};
  for (const TCase& c : cases) EXPECT_EQ(qAlpha(ring.pixel(100 + c.Offset, 100)), c.Alpha) << c.Offset;
  int previous = 0;
  for (int x = 100; x < 200; ++x) {
    const QRgb c = ring.pixel(x, 100);
    EXPECT_GE(qAlpha(c), previous) << x;
    previous = qAlpha(c);
    if (qAlpha(c) > 0) {
      EXPECT_EQ(c & 0x00FFFFFFu, PSBlue & 0x00FFFFFFu) << x;  // the colour bytes stay
    }
  }
  EXPECT_EQ(qAlpha(ring.pixel(0, 0)), 0);  // outside the ellipse
  EXPECT_EQ(qAlpha(ring.pixel(100, 199)), 96);

  // The ellipse inscribed in a box that is not square.
  const QImage wide = MakeWaveRing(200, 100, PSRed);
  EXPECT_GT(qAlpha(wide.pixel(199, 50)), 0);
  EXPECT_GT(qAlpha(wide.pixel(100, 99)), 0);
  EXPECT_EQ(qAlpha(wide.pixel(100, 50)), 0);

  // A part is exactly that part of the whole ring.
  const QRect part(250, 100, 40, 60);
  EXPECT_EQ(MakeWaveRing(300, 300, PSRed, part), MakeWaveRing(300, 300, PSRed).copy(part));
  EXPECT_TRUE(MakeWaveRing(0, 0, PSRed).isNull());
  EXPECT_TRUE(MakeWaveRing(-5, 100, PSRed).isNull());
}

TEST(PSWavesPictures, OverlayDrawsOnlyTheRingsWithinTheirBounds) {
  struct TCase {
    int TravelTime, PRadius, SRadius;
    TPoint Epicenter;
    bool P, S;
  };
  const TPoint middle{200, 300};
  const TCase cases[] = {
      {9, 100, 60, middle, false, false},      {181, 100, 60, middle, false, false},
      {10, 100, 60, middle, true, true},       {180, 100, 60, middle, true, true},
      {60, 9, 60, middle, false, true},        {60, 10, 60, middle, true, true},
      {60, 100, 9, middle, true, false},       {60, 100, 10, middle, true, true},
      {60, 600, 50, {-500, 278}, true, false}, {60, 601, 50, {-500, 278}, false, false},
      {60, 50, 400, {-300, 278}, false, true}, {60, 50, 401, {-300, 278}, false, false},
  };
  QImage layer = NewLayer(GridWidth, GridHeight);
  for (const TCase& c : cases) {
    DrawSPWave(layer, Waves(c.TravelTime, c.PRadius, c.SRadius, c.Epicenter), QImage());
    const QRgb p = At(layer, c.Epicenter.X + c.PRadius - 2, c.Epicenter.Y);
    const QRgb s = At(layer, c.Epicenter.X + c.SRadius - 2, c.Epicenter.Y);
    EXPECT_EQ(qBlue(p) > 0, c.P) << c.TravelTime << " P " << c.PRadius;
    EXPECT_EQ(qRed(s) > 0, c.S) << c.TravelTime << " S " << c.SRadius;
    if (c.TravelTime < 10 || c.TravelTime > 180) {
      EXPECT_TRUE(Transparent(layer));
    }
  }
  // The epicentre's icon is drawn into a 24 x 24 square on it, not at the grid's origin, and only in time.
  const QImage icon = NewLayer(36, 36, 0xFF00FF00);
  DrawSPWave(layer, Waves(60, 0, 0, {100, 100}), icon);
  EXPECT_EQ(CountPixels(layer, [](QRgb c) { return c == 0xFF00FF00u; }), 24 * 24);
  EXPECT_EQ(layer.pixel(88, 88), 0xFF00FF00u);
  EXPECT_EQ(layer.pixel(111, 111), 0xFF00FF00u);
  DrawSPWave(layer, Waves(181, 0, 0, {100, 100}), icon);
  EXPECT_TRUE(Transparent(layer));
  DrawSPWave(layer, Waves(60, 0, 0, {0, 0}), icon);
  EXPECT_TRUE(Transparent(layer));
  // A stop between the steps leaves what was drawn so far.
  DrawSPWave(layer, Waves(60, 100, 60, middle), icon, [] { return true; });
  EXPECT_GT(qBlue(layer.pixel(middle.X + 98, middle.Y)), 0);
  EXPECT_EQ(qRed(layer.pixel(middle.X + 58, middle.Y)), 0);
}

TEST(PSWavesPictures, EpicentresFarOffTheGridDrawNothing) {
  const TPoint far[] = {GeoToGrid({-181, 91}), GeoToGrid({181, -91}), {INT_MIN, INT_MIN},
                        {INT_MAX, INT_MAX},    {INT_MAX, 200},        {-700, 200}};
  QImage layer = NewLayer(GridWidth, GridHeight);
  for (const TPoint e : far) {
    DrawSPWave(layer, Waves(60, 600, 400, e), NewLayer(36, 36, 0xFF00FF00));
    EXPECT_TRUE(Transparent(layer)) << e.X << "," << e.Y;
  }
}

// Icons of plain colours, to find where the chart puts them.
constexpr QRgb LocationMark = 0xFFFF00FF, PMark = 0xFF00FFFF, SMark = 0xFFFFFF00;
const TPSIcons PlainIcons{NewLayer(36, 36, LocationMark), {}, NewLayer(36, 36, PMark), NewLayer(36, 36, SMark)};

TPsWavesInfo Distances(int epicentral, int p, int s) {
  TPsWavesInfo info;
  info.EpicenterToCurrPointF = epicentral;
  info.PDistance = p;
  info.SDistance = s;
  return info;
}

QImage Chart(const TPsWavesInfo& info) {
  return MakePSWavesImage(info, RestDistance(info.EpicenterToCurrPointF, info.SDistance).Color, PlainIcons);
}

// The columns of the row where the pixel matches, as "first-last".
QString Span(const QImage& chart, int y, const std::function<bool(QRgb)>& match) {
  int first = -1, last = -1;
  for (int x = 0; x < chart.width(); ++x)
    if (match(chart.pixel(x, y))) {
      if (first < 0) first = x;
      last = x;
    }
  return first < 0 ? QStringLiteral("none") : QStringLiteral("%1-%2").arg(first).arg(last);
}

QString Span(const QImage& chart, int y, QRgb colour) {
  return Span(chart, y, [colour](QRgb c) { return c == colour; });
}

TEST(PSWavesPictures, ChartBarsAndIcons) {
  struct TCase {
    int Epicentral, P, S;
    const char *PBar, *SBar, *Location, *PIcon, *SIcon;
  };
  const TCase cases[] = {
      {200, 300, 100, "16-315", "16-115", "198-233", "298-333", "98-133"},
      {499, 620, 500, "16-515", "16-515", "497-519", "none", "none"},  // clamped at 500 km, no icons from 500
      {500, 499, 10, "16-514", "16-25", "none", "497-519", "8-43"},
      {100, -10, 50, "none", "16-65", "98-133", "0-23", "48-83"},  // left of the axis start
      {300, 620, -5, "16-515", "none", "298-333", "none", "0-28"},
      {INT_MAX, INT_MIN, INT_MAX, "none", "16-515", "none", "none", "none"},
  };
  for (const TCase& c : cases) {
    const QImage chart = Chart(Distances(c.Epicentral, c.P, c.S));
    ASSERT_EQ(chart.size(), QSize(520, 64));
    EXPECT_EQ(Span(chart, 57, 0xFF0000FF), QString::fromLatin1(c.PBar)) << c.P;
    EXPECT_EQ(Span(chart, 51, 0xFFFF0000), QString::fromLatin1(c.SBar)) << c.S;
    EXPECT_EQ(Span(chart, 37, LocationMark), QString::fromLatin1(c.Location)) << c.Epicentral;
    EXPECT_EQ(Span(chart, 38, LocationMark), QStringLiteral("none")) << c.Epicentral;
    EXPECT_EQ(Span(chart, 2, PMark), QString::fromLatin1(c.PIcon)) << c.P;
    EXPECT_EQ(Span(chart, 2, SMark), QString::fromLatin1(c.SIcon)) << c.S;
  }
  // Grey labels under the axis from 0 to 400 km.
  const QImage chart = Chart(Distances(450, 450, 450));
  for (const int x : {16, 116, 216, 316, 416}) {
    const QImage label = chart.copy(x - 20, 20, 40, 28);
    EXPECT_GT(CountPixels(label, [](QRgb c) { return c == 0xFFA9A9A9u; }), 5) << x;
  }
}

TEST(PSWavesPictures, BandTintsTheStretchTheSWaveStillHasToCover) {
  struct TCase {
    int Epicentral, S;
    const char* Band;  // the tinted columns of the rows 0 to 45
    bool Green;
    int Clear;  // a tinted column without labels, to find the band's bottom
  };
  const TCase cases[] = {
      {200, 100, "116-215", true, 160},  // 100 km to go
      {100, 61, "77-115", false, 80},    // 39 km
      {100, 0, "16-115", true, 60},      // no S circle: all of the way
      {200, 79, "none", false, 0},       // 121 km: black, no band
      {100, 100, "none", false, 0},      // arrived
  };
  const auto tinted = [](QRgb c) { return c != 0xFFFFFFFFu; };
  for (const TCase& c : cases) {
    const QImage chart = Chart(Distances(c.Epicentral, 600, c.S));
    EXPECT_EQ(Span(chart, 0, tinted), QString::fromLatin1(c.Band)) << c.Epicentral << "/" << c.S;
    if (!c.Clear) continue;
    const QRgb tint = chart.pixel(c.Clear, 45);
    EXPECT_EQ(chart.pixel(c.Clear, 0), tint);
    EXPECT_EQ(chart.pixel(c.Clear, 46), 0xFFFFFFFFu);
    // White under the rest's colour at 0.2.
    EXPECT_NEAR(qRed(tint), c.Green ? 204 : 255, 1);
    EXPECT_NEAR(qGreen(tint), c.Green ? 230 : 204, 1);
    EXPECT_NEAR(qBlue(tint), 204, 1);
  }
  // An urgent colour while the S wave is already past the place tints nothing.
  EXPECT_EQ(Span(MakePSWavesImage(Distances(100, 600, 150), PSRed, PlainIcons), 0, tinted), QStringLiteral("none"));
}

class PSWavesDisplay : public TWindowTest {
 protected:
  static TPsWavesInfo Result(int epicentral, int sDistance) {
    TPsWavesInfo info = Waves(30, 150, 90, {300, 250});
    info.EpicenterF = GridToGeo(info.Epicenter);
    info.EpicenterToCurrPointF = epicentral;
    info.PDistance = 170;
    info.SDistance = sDistance;
    return info;
  }
  static QString Text(TMainForm& form, const char* name) { return Child<QLineEdit>(&form, name)->text(); }
  static const QImage& Chart(TMainForm& form) { return Child<TImageView>(&form, "Image5")->Bitmap(); }
  // The display as before the warning: empty boxes, a clear overlay, no chart.
  static void ExpectEmpty(TMainForm& form) {
    for (const char* name : {"Edit4", "Edit5", "Edit6"}) EXPECT_TRUE(Text(form, name).isEmpty()) << name;
    EXPECT_TRUE(Transparent(form.WavesBitmap()));
    EXPECT_TRUE(Chart(form).isNull());
  }
};

TEST_F(PSWavesDisplay, NothingChangesWhileNoWarningIsLive) {
  auto form = NewForm();
  form->UpdatePSWaves(Result(100, 61));
  ExpectEmpty(*form);
}

TEST_F(PSWavesDisplay, AWarningsResultsFillTheBoxesOverlayAndChartUntilTheReset) {
  auto form = NewForm();
  EEWActive = true;
  struct TStep {
    int Epicentral, S;
    const char *Edit6, *Edit4, *Edit5;
    QRgb Color;
    bool Bold;
  };
  const TStep steps[] = {
      {100, 61, "100 km", "61 km", "39 km", 0xFFFF0000, true},
      {120, 0, "120 km", "61 km", "120 km", 0xFF008000, true},  // no S circle: the S box keeps its text
      {200, 79, "200 km", "79 km", "121 km", 0xFF000000, false},
      {200, 230, "200 km", "230 km", "到達", 0xFF000000, true},
  };
  auto* rest = Child<QLineEdit>(form.get(), "Edit5");
  for (const TStep& s : steps) {
    form->UpdatePSWaves(Result(s.Epicentral, s.S));
    EXPECT_EQ(Text(*form, "Edit6"), QString::fromUtf8(s.Edit6));
    EXPECT_EQ(Text(*form, "Edit4"), QString::fromUtf8(s.Edit4));
    EXPECT_EQ(rest->text(), QString::fromUtf8(s.Edit5));
    EXPECT_EQ(rest->palette().color(QPalette::Text).rgba(), s.Color) << s.Edit5;
    EXPECT_EQ(rest->font().bold(), s.Bold) << s.Edit5;
  }
  // The rings on the overlay and, while the warning is live, on the map.
  EXPECT_GT(qBlue(form->WavesBitmap().pixel(300 + 148, 250)), 0);
  EXPECT_GT(qRed(form->WavesBitmap().pixel(300 - 88, 250)), 0);
  const auto probe = [&] { return form->MainBitmap().pixel(300 + 148, 250); };
  EXPECT_LT(qRed(probe()), qRed(CompositionBackground) - 20);
  EXPECT_GT(qBlue(probe()), qRed(probe()));
  EXPECT_EQ(Chart(*form).size(), QSize(520, 64));
  // Without a live warning the map leaves the layer out, whatever it holds.
  EEWActive = false;
  form->UpDateMainImage();
  EXPECT_EQ(probe(), CompositionBackground);

  form->ResetEEWDetails();
  ExpectEmpty(*form);
}

TEST_F(PSWavesDisplay, BrokenValuesShowTheirTextsAndDrawNothingOffTheMap) {
  auto form = NewForm();
  EEWActive = true;
  TPsWavesInfo info = Waves(60, 300, 200, GeoToGrid({-181, 91}));
  info.EpicenterF = {-181, 91};
  info.EpicenterToCurrPointF = INT_MAX;
  info.PDistance = INT_MIN;
  info.SDistance = -7;
  form->UpdatePSWaves(info);
  EXPECT_EQ(Text(*form, "Edit6"), QStringLiteral("2147483647 km"));
  EXPECT_EQ(Text(*form, "Edit4"), QString());
  EXPECT_EQ(Text(*form, "Edit5"), QStringLiteral("2147483654 km"));
  EXPECT_TRUE(Transparent(form->WavesBitmap()));
  EXPECT_EQ(Chart(*form).size(), QSize(520, 64));
}

}  // namespace
