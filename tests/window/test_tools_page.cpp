// The tools page: its controls with their ranges, defaults, steps and decimals, the calculators'
// worked values, the amplification from the mesh service (the simulator's, and answers of every shape),
// and the map click that fills the epicentre and pixel fields in two layout states.

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSpinBox>
#include <QWheelEvent>

#include "EstShindo.h"
#include "Grid.h"
#include "LoopbackServer.h"
#include "MonitorSimulator.h"
#include "OutsideServices.h"
#include "Scenario.h"
#include "TravelTime.h"
#include "WindowTesting.h"

namespace {

// One row of the expected-controls table. Name is set only in the table; RangeOf leaves it null
// because the box it reads is already known. Decimals is 0 for whole-number boxes.
struct TBoxRange {
  const char* Name;
  double Minimum, Maximum, Step, Value;
  int Decimals;
};

// A number box's settings, whole-number or decimal alike.
TBoxRange RangeOf(const QAbstractSpinBox* box) {
  // qobject_cast gives null for a QSpinBox, so decimal boxes are caught here and whole-number
  // boxes fall through to the next cast.
  if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(box))
    return {nullptr,          decimal->minimum(), decimal->maximum(), decimal->singleStep(),
            decimal->value(), decimal->decimals()};
  const auto* whole = qobject_cast<const QSpinBox*>(box);
  // A box of neither type yields an all-zero range with a null name, so its table row fails on the
  // comparisons instead of dereferencing null.
  if (!whole) return {};
  return {
      nullptr, double(whole->minimum()), double(whole->maximum()), double(whole->singleStep()), double(whole->value()),
      0};
}

// Each test gets a fresh form: SetUp builds it after the base fixture is ready, and TearDown
// destroys it before the base fixture's teardown, the reverse order.
class ToolsPage : public TWindowTest {
 protected:
  void SetUp() override {
    TWindowTest::SetUp();
    FForm = NewForm();
  }
  void TearDown() override {
    FForm.reset();
    TWindowTest::TearDown();
  }
  template <class T>
  T* Get(const char* name) {
    return Child<T>(FForm.get(), name);
  }
  QString Text(const char* name) { return Get<QLineEdit>(name)->text(); }
  // Sets a whole-number or decimal box as the user would; the box keeps the value within its range.
  void SetNumber(const char* name, double value) {
    // QAbstractSpinBox::setValue bounds the value to the box's range. For example, 1000 on
    // SpinBox7 (maximum 140) becomes 140. Whole-number boxes get the value truncated by the cast.
    if (auto* decimal = qobject_cast<QDoubleSpinBox*>(Get<QAbstractSpinBox>(name)))
      decimal->setValue(value);
    else
      Get<QSpinBox>(name)->setValue(static_cast<int>(value));
  }
  void Click(const char* button) {
    Get<QAbstractButton>(button)->click();
    // The wait means the output fields are read only after WaitForOneOffs returns, not while work
    // started by the click may still be pending.
    FForm->WaitForOneOffs();
  }
  std::unique_ptr<TMainForm> FForm;
};

TEST_F(ToolsPage, EveryControlHasItsRangeDefaultStepAndDecimals) {
  // Whole-number boxes have no decimals.
  const TBoxRange boxes[] = {
      {"SpinBox7", 10, 140, 10, 50, 0},     {"SpinBox8", 10, 240, 10, 60, 0},    {"NumberBox1", 24, 50, 1, 24, 1},
      {"NumberBox2", 100, 150, 1, 100, 1},  {"NumberBox5", 10, 149, 10, 50, 0},  {"NumberBox6", 0.5, 9, 0.5, 5, 1},
      {"NumberBox4", 24, 50, 1, 24, 2},     {"NumberBox3", 100, 150, 1, 100, 2}, {"NumberBox7", 0.1, 2, 1, 1, 4},
      {"NumberBox8", 0, 1000, 1, 0, 0},     {"NumberBox9", 0, 1000, 1, 0, 0},    {"NumberBox11", 24, 50, 1, 35, 2},
      {"NumberBox10", 100, 150, 1, 135, 2},
  };
  // Every listed box must report the same minimum, maximum, step, default and decimals. Each
  // failure names its box.
  for (const TBoxRange& expected : boxes) {
    const TBoxRange actual = RangeOf(Get<QAbstractSpinBox>(expected.Name));
    EXPECT_DOUBLE_EQ(actual.Minimum, expected.Minimum) << expected.Name;
    EXPECT_DOUBLE_EQ(actual.Maximum, expected.Maximum) << expected.Name;
    EXPECT_DOUBLE_EQ(actual.Step, expected.Step) << expected.Name;
    EXPECT_DOUBLE_EQ(actual.Value, expected.Value) << expected.Name;
    EXPECT_EQ(actual.Decimals, expected.Decimals) << expected.Name;
  }
  const std::pair<const char*, const char*> buttons[] = {{"Button4", "計算"}, {"Button7", "取得"}, {"Button5", "取得"},
                                                         {"Button6", "計算"}, {"Button3", ">"},    {"Button9", ">"}};
  for (const auto& [name, text] : buttons) EXPECT_EQ(Get<QAbstractButton>(name)->text(), QString::fromUtf8(text));
  // These are the pages' output fields; none of them takes typing.
  for (const char* name : {"Edit12", "Edit14", "Edit15", "Edit16", "Edit19"})
    EXPECT_TRUE(Get<QLineEdit>(name)->isReadOnly()) << name;
  QStringList texts;
  // The texts of every label under TabItem5 are gathered first, so each expected caption is
  // checked for presence anywhere on the page, whatever its order.
  for (const QLabel* label : Get<QWidget>("TabItem5")->findChildren<QLabel*>()) texts << label->text();
  for (const char* text :
       {"簡易走時表によるP波S波の走時距離の計算", "震源深さ", "経過秒数", "P波半径", "S波半径",
        "地盤増幅率を指定した予想震度の計算", "震央", "(地図をクリックして入力可)", "マグニチュード", "現在地",
        "(設定から)", "地盤増幅率", "(ネットから)", "予想震度", "座標変換", "位置 XY", "経度緯度"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(ToolsPage, WheelOverItsBoxesChangesNothing) {
  FForm->show();
  for (const char* name : {"SpinBox8", "NumberBox6", "NumberBox8"}) {
    auto* box = Get<QAbstractSpinBox>(name);
    const QString before = box->text();
    box->setFocus();
    // A vertical angle delta of 120 is one wheel notch. It is sent straight to the focused box,
    // whose text must stay exactly as before.
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box, &wheel);
    EXPECT_EQ(box->text(), before) << name;
  }
}

TEST_F(ToolsPage, TravelDistancesFromTheTable) {
  struct TCase {
    int Depth, Seconds;
    const char *P, *S;
  };
  const TCase cases[] = {
      {50, 60, "441 km", "240 km"}, {140, 10, "0 km", "0 km"},  // both waves are still on their way up
  };
  // Each case sets depth and elapsed seconds, then runs the calculation. Both results are whole
  // kilometres followed by " km".
  for (const TCase& c : cases) {
    SetNumber("SpinBox7", c.Depth);
    SetNumber("SpinBox8", c.Seconds);
    Click("Button4");
    EXPECT_EQ(Text("Edit14"), QString::fromLatin1(c.P)) << c.Depth << "/" << c.Seconds;
    EXPECT_EQ(Text("Edit15"), QString::fromLatin1(c.S)) << c.Depth << "/" << c.Seconds;
  }
  // Beyond the box's range: the distances of its 240 s.
  SetNumber("SpinBox7", 1000);
  // SpinBox7 stops at 140 and SpinBox8 at 240. The form therefore computes with 240 s at depth
  // 140, the same arguments SecondToDistance gets below.
  SetNumber("SpinBox8", 1000);
  Click("Button4");
  float p = 0, s = 0;
  SecondToDistance(240, 140, p, s);
  EXPECT_GT(p, 1000);
  // The expected text is built the way the fields show it: the distance rounded to an integer,
  // then " km".
  EXPECT_EQ(Text("Edit14"), QString::number(RoundToInt(p)) + QStringLiteral(" km"));
  EXPECT_EQ(Text("Edit15"), QString::number(RoundToInt(s)) + QStringLiteral(" km"));
}

TEST_F(ToolsPage, EstimatedIntensityWithTheGivenAmplification) {
  struct TCase {
    double Magnitude, Latitude, Amplification;
    const char* Intensity;
  };
  const TCase cases[] = {
      {5.0, 24, 1.0, "2.5"},
      {5.5, 24, 1.0, "3.0"},
      {6.0, 24, 1.0, "3.6"},
      {5.0, 91, 1.0, "0.0"},  // the epicentre brought to 50 N, far from the site
  };
  // Latitude 91 is bounded by NumberBox1 to its maximum of 50. That moves the epicentre far from
  // the site, and the result reads 0.0.
  for (const TCase& c : cases) {
    SetNumber("NumberBox6", c.Magnitude);
    SetNumber("NumberBox1", c.Latitude);
    SetNumber("NumberBox7", c.Amplification);
    Click("Button6");
    EXPECT_EQ(Text("Edit19"), QString::fromLatin1(c.Intensity)) << c.Magnitude << " " << c.Latitude;
  }
  // Beyond the boxes' ranges: M 9.0, depth 10 km and amplification 2.0, the site beneath the epicentre.
  SetNumber("NumberBox1", 24);
  // The bounds turn these into M 9.0 (NumberBox6 maximum 9), amplification 2.0 (NumberBox7 maximum
  // 2) and depth 10 (NumberBox5 minimum 10). Longitude keeps NumberBox2's default of 100, so the
  // epicentre is at 100 E 24 N.
  SetNumber("NumberBox6", 9.9);
  SetNumber("NumberBox7", 9);
  SetNumber("NumberBox5", -5);
  Click("Button6");
  // Expected is GetEstShindo for those bounded values, printed with one decimal as the field shows
  // it.
  EXPECT_EQ(Text("Edit19"), QString::number(GetEstShindo({100, 24}, 10, 9.0f, {100, 24}, 2.0f), 'f', 1));
}

TEST_F(ToolsPage, PixelAndPositionConversions) {
  // Formats a grid point as "X, Y", the layout Edit16 uses.
  const auto pixelText = [](TPoint g) { return QStringLiteral("%1, %2").arg(g.X).arg(g.Y); };
  struct TCase {
    const char *Button, *First, *Second;
    double FirstValue, SecondValue;
    const char* Output;
    QString Expected;
  };
  // Out-of-range inputs go through the boxes' bounds. Lat/lon -91/-181 becomes 24/100, the
  // minimums of NumberBox11 and NumberBox10. Pixel 5000/-3 becomes 1000/0 through NumberBox8's
  // maximum and NumberBox9's minimum.
  const TCase cases[] = {
      {"Button9", "NumberBox11", "NumberBox10", 35, 135, "Edit16", QStringLiteral("254, 276")},
      {"Button9", "NumberBox11", "NumberBox10", 35.68, 139.77, "Edit16", QStringLiteral("351, 259")},
      // Brought to 24 N 100 E, west of the grid.
      {"Button9", "NumberBox11", "NumberBox10", -91, -181, "Edit16", pixelText(GeoToGrid({100, 24}))},
      {"Button3", "NumberBox8", "NumberBox9", 0, 0, "Edit12", QStringLiteral("46.30N 122.51E")},
      {"Button3", "NumberBox8", "NumberBox9", 300, 200, "Edit12", QStringLiteral("38.15N 137.25E")},
      {"Button3", "NumberBox8", "NumberBox9", 5000, -3, "Edit12", GeoPointToText(GridToGeo({1000, 0}))},
  };
  for (const TCase& c : cases) {
    SetNumber(c.First, c.FirstValue);
    SetNumber(c.Second, c.SecondValue);
    Click(c.Button);
    EXPECT_EQ(Text(c.Output), c.Expected) << c.FirstValue << ", " << c.SecondValue;
  }
}

TEST_F(ToolsPage, CurrentLocationFromTheSettings) {
  Click("Button7");
  // With the settings NewForm gives, Button7 fills the current-location boxes with 35.69 and
  // 139.69.
  EXPECT_DOUBLE_EQ(Get<QDoubleSpinBox>("NumberBox4")->value(), 35.69);
  EXPECT_DOUBLE_EQ(Get<QDoubleSpinBox>("NumberBox3")->value(), 139.69);
}

// The amplification the simulator's mesh service gives for a point, read from its document.
double SimulatedAmplification(TPointF point) {
  const QRegularExpression arv(QStringLiteral("<jshis:ARV>([0-9.]+)</jshis:ARV>"));
  return arv.match(QString::fromUtf8(MeshInfoDocument(point))).captured(1).toDouble();
}

TEST_F(ToolsPage, AmplificationFromTheMeshService) {
  auto sim = TMonitorSimulator::Start(DefaultScenario(), {});
  ASSERT_TRUE(sim);
  // The local service answers ARV 2.4 only when the position parameter is exactly "139.69,35.69".
  // Any other position gets a document without that element. The /broken path always answers
  // status 500.
  TLoopbackServer service([](httplib::Server& server) {
    server.Get("/map/api/sstrct/V3/meshinfo.gml", [](const httplib::Request& request, httplib::Response& response) {
      if (request.get_param_value("position") == "139.69,35.69")
        response.set_content("<x><jshis:ARV>2.4</jshis:ARV></x>", "text/xml");
      else
        response.set_content("<x><jshis:MESHCODE>5339</jshis:MESHCODE></x>", "text/xml");
    });
    server.Get("/broken/map/api/sstrct/V3/meshinfo.gml", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("<html>Internal Server Error</html>", "text/html");
    });
  });
  struct TCase {
    QString Host;
    TPointF Place;
    double Amplification;
  };
  const TPointF tokyo{139.69f, 35.69f}, elsewhere{135.5f, 34.7f};
  // The simulator's value is bounded to 0.1–2.0, the range of NumberBox7 where the result lands.
  const double simulated = std::clamp(SimulatedAmplification(tokyo), 0.1, 2.0);
  const TCase cases[] = {
      {sim->ClientHosts().Mesh, tokyo, simulated},
      {service.Base(), tokyo, 2.0},                              // 2.4 brought into the range
      {service.Base(), elsewhere, 0.1},                          // an answer without its element
      {service.Base() + QStringLiteral("/broken"), tokyo, 0.1},  // an error page
      {QStringLiteral("http://127.0.0.1:1"), tokyo, 0.1},        // unreachable
      {QString(), tokyo, 0.1},                                   // not configured
      {service.Base(), {0, 0}, 0.1},                             // no place: no request
  };
  // Every failure case expects 0.1, the box's minimum. Resetting the box to 1.0 before each click
  // means a button that left the box untouched would fail the check.
  for (const TCase& c : cases) {
    THosts hosts;
    hosts.Mesh = c.Host;
    SetHosts(hosts);
    TSettings settings = FForm->Settings();
    settings.Longitude = c.Place.X;
    settings.Latitude = c.Place.Y;
    // The place goes into the acquisition's settings, and ApplyPlace follows before the click, so
    // the button sees this case's longitude and latitude.
    FForm->Acquisition().UpdateSettings(settings);
    FForm->Acquisition().ApplyPlace();
    SetNumber("NumberBox7", 1.0);
    Click("Button5");
    EXPECT_NEAR(Get<QDoubleSpinBox>("NumberBox7")->value(), c.Amplification, 1e-9) << c.Host.toStdString();
  }
  // The form is destroyed before the simulator stops, while its hosts still answer.
  FForm.reset();
  sim->Stop();
}

TEST_F(ToolsPage, MapClickFillsTheEpicentreAndPixelFieldsThroughTheView) {
  Get<QComboBox>("MapStyleComboBox")->setCurrentIndex(1);  // the service's picture, with its inset
  FForm->show();
  auto* paintBox = Get<QWidget>("PaintBox1");
  // Every expected grid point below is derived for a 360 x 421 box, so a different size stops the
  // test here.
  ASSERT_EQ(paintBox->size(), QSize(360, 421));
  struct TCase {
    int LayoutState;
    QPoint Click;
    TPoint Grid;
  };
  // 352 x 400 picture pixels on a 360 x 421 box: (180, 300) shows picture pixel (176, 285), (20, 150)
  // picture pixel (20, 143), which in the normal view lies on the islands' inset.
  const int insetTop = FForm->Inset().Target.top();
  // Traced from the picture pixels above. State 1 adds 124 to X, so (176, 285) gives (300, 285).
  // On the inset, Y becomes 398 + 143 - insetTop. State 2 adds 157 to Y, giving (176, 442). State
  // 3 maps a click at (0, 0) to (124, 157).
  const TCase cases[] = {
      {1, {180, 300}, {124 + 176, 285}}, {1, {20, 150}, {20, 398 + 143 - insetTop}},
      {2, {180, 300}, {176, 157 + 285}}, {2, {20, 150}, {20, 157 + 143}},
      {3, {0, 0}, {124, 157}},
  };
  for (const TCase& c : cases) {
    FForm->SetLayoutState(c.LayoutState);
    // The picture is rebuilt for the new state before the click, so the click maps through the
    // view that state draws.
    FForm->UpDateMainImage();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(c.Click), paintBox->mapToGlobal(QPointF(c.Click)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(c.Click), paintBox->mapToGlobal(QPointF(c.Click)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Both press and release are sent; the expected fields are read only after the release.
    QCoreApplication::sendEvent(paintBox, &press);
    QCoreApplication::sendEvent(paintBox, &release);
    const TPointF p = GridToGeo(c.Grid);
    EXPECT_EQ(Get<QSpinBox>("NumberBox8")->value(), c.Grid.X) << c.LayoutState;
    EXPECT_EQ(Get<QSpinBox>("NumberBox9")->value(), c.Grid.Y) << c.LayoutState;
    // The latitude and longitude boxes bound the point to at least 24 and 100. Edit12 shows the
    // unbounded point as GeoPointToText gives it.
    EXPECT_NEAR(Get<QDoubleSpinBox>("NumberBox1")->value(), std::max(24.0f, p.Y), 0.05) << c.LayoutState;
    EXPECT_NEAR(Get<QDoubleSpinBox>("NumberBox2")->value(), std::max(100.0f, p.X), 0.05) << c.LayoutState;
    EXPECT_EQ(Text("Edit12"), GeoPointToText(p)) << c.LayoutState;
  }
}

}  // namespace
