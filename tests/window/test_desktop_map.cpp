// The desktop window: its layout at any size, the vector map's zoom, pan and clicks, the automatic view
// of a warning that never fights the user, and the size kept in the ini file.

#include <QComboBox>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

#include "DateTime.h"
#include "EdgeResize.h"
#include "MapProjection.h"
#include "WindowLayout.h"
#include "WindowTesting.h"

namespace {

TEST(WindowLayout, CompactTallAndDockedShapes) {
  struct TCase {
    QSize Window;
    bool Docked, Compact;
    QRect Map, Panel;
  } cases[] = {
      {{360, 640}, false, true, {0, 32, 360, 421}, {0, 453, 360, 187}},  // the compact layout as it always was
      {{200, 300}, false, true, {0, 32, 360, 421}, {0, 453, 360, 187}},  // never smaller
      {{500, 1000}, false, false, {0, 32, 500, 781}, {0, 813, 500, 187}},
      {{700, 800}, false, false, {0, 32, 700, 581}, {0, 613, 700, 187}},  // wide enough, but portrait
      {{1600, 1000}, true, false, {0, 32, 1240, 968}, {1240, 32, 360, 968}},
  };
  for (const TCase& c : cases) {
    const TWindowLayout l = WindowLayoutFor(c.Window);
    EXPECT_EQ(l.Docked, c.Docked) << c.Window.width();
    EXPECT_EQ(l.Compact, c.Compact) << c.Window.width();
    EXPECT_EQ(l.Map, c.Map) << c.Window.width();
    EXPECT_EQ(l.Panel, c.Panel) << c.Window.width();
  }
}

// A press within three pixels of the right or bottom edge resizes the window; a scroll bar's arrow four
// pixels up is left to the scroll bar.
TEST(WindowLayout, ResizeEdgesLieOnTheRightAndBottom) {
  const QSize window(360, 640);
  struct TCase {
    QPoint At;
    Qt::Edges Edges;
  } cases[] = {{{359, 639}, Qt::RightEdge | Qt::BottomEdge},
               {{357, 300}, Qt::RightEdge},
               {{100, 637}, Qt::BottomEdge},
               {{350, 636}, {}},
               {{0, 0}, {}},
               {{360, 640}, {}}};
  for (const TCase& c : cases) EXPECT_EQ(ResizeEdgesAt(c.At, window), c.Edges) << c.At.x() << "," << c.At.y();
}

class DesktopMap : public TWindowTest {
 protected:
  std::unique_ptr<TMainForm> WideForm() {
    TFormOptions options = Alone();
    options.Now = [this] { return FNow; };
    auto form = NewForm(options);
    form->show();
    form->resize(1600, 1000);
    return form;
  }
  QWidget* PaintBox(TMainForm& form) { return Child<QWidget>(&form, "PaintBox1"); }
  void Press(TMainForm& form, QPointF at, QEvent::Type type = QEvent::MouseButtonPress) {
    QWidget* box = PaintBox(form);
    QMouseEvent event(type, at, box->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
  }
  void Wheel(TMainForm& form, QPointF at, int notches) {
    QWidget* box = PaintBox(form);
    QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box, &event);
  }
  TDateTime FNow = EncodeDateTime(2026, 12, 12, 12, 0, 0);
};

TEST_F(DesktopMap, LargeWindowDocksThePanelAndTheMapDrawsItsOwnLegend) {
  auto form = WideForm();
  EXPECT_TRUE(form->WindowLayout().Docked);
  EXPECT_EQ(Child<QWidget>(form.get(), "BottomBase")->geometry(), QRect(1240, 32, 360, 968));
  EXPECT_EQ(PaintBox(*form)->size(), QSize(1240, 968));
  EXPECT_FALSE(Child<QWidget>(form.get(), "Layout1")->isVisible());         // always open: no handle
  EXPECT_FALSE(Child<QWidget>(form.get(), "ColorScaleBase")->isVisible());  // the map's own legend instead
  EXPECT_TRUE(Child<QToolButton>(form.get(), "WholeCountryButton")->isVisible());
  // Back to the smallest size: the compact layout again.
  form->resize(360, 640);
  EXPECT_TRUE(form->WindowLayout().Compact);
  EXPECT_EQ(PaintBox(*form)->size(), QSize(360, 421));
  EXPECT_TRUE(Child<QWidget>(form.get(), "ColorScaleBase")->isVisible());
}

// Whatever the zoom, a click gives the grid pixel under the pointer; the wheel zooms about the pointer.
TEST_F(DesktopMap, ClicksAndWheelFollowTheViewAtAnyZoom) {
  auto form = WideForm();
  const QPointF tokyo = GeoToGridF(QPointF(139.69, 35.69));
  for (int notches : {0, 3, 6, -2}) {
    const QPointF at = form->MapView().GridToScreen(tokyo);
    Wheel(*form, at, notches);
    const QPointF after = form->MapView().GridToScreen(tokyo);
    EXPECT_NEAR(after.x(), at.x(), 0.5) << notches;
    EXPECT_NEAR(after.y(), at.y(), 0.5) << notches;
    Press(*form, after);
    EXPECT_EQ(form->ClickedGridPoint(), (TPoint{static_cast<int>(tokyo.x()), static_cast<int>(tokyo.y())})) << notches;
    Press(*form, after, QEvent::MouseButtonRelease);
  }
}

TEST_F(DesktopMap, DragPansAndZeroReturnsToTheWholeCountry) {
  auto form = WideForm();
  const QRectF whole = form->MapView().VisibleGridRect();
  Wheel(*form, {620, 484}, 4);
  const QRectF zoomed = form->MapView().VisibleGridRect();
  EXPECT_LT(zoomed.width(), whole.width() / 2);
  Press(*form, {600, 500});
  QMouseEvent move(QEvent::MouseMove, QPointF(700, 500), PaintBox(*form)->mapToGlobal(QPointF(700, 500)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(PaintBox(*form), &move);
  Press(*form, {700, 500}, QEvent::MouseButtonRelease);
  EXPECT_LT(form->MapView().VisibleGridRect().left(), zoomed.left());  // the map moved right with the pointer
  QKeyEvent zero(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier);
  QCoreApplication::sendEvent(form.get(), &zero);
  EXPECT_EQ(form->MapView().VisibleGridRect(), whole);
}

// A warning frames its epicentre; the whole country returns a minute after it ends. A user who moves the
// map keeps the view: no report moves it back, and no return follows the end.
TEST_F(DesktopMap, AutomaticViewOfAWarningNeverFightsTheUser) {
  auto form = WideForm();
  const QRectF whole = form->MapView().VisibleGridRect();
  TEEWRec rec;
  rec.ReportID = QStringLiteral("20261212120000");
  rec.EpicenterF = {140.0f, 36.0f};
  form->UpdateEEWDetails(rec);
  const QRectF framed = form->MapView().VisibleGridRect();
  EXPECT_TRUE(framed.contains(GeoToGridF(QPointF(140.0, 36.0))));
  EXPECT_LT(framed.width(), whole.width() / 2);
  form->ResetEEWDetails();
  FNow = IncMilliSecond(FNow, 59'000);
  form->MainLoopTimer();
  EXPECT_EQ(form->MapView().VisibleGridRect(), framed);
  FNow = IncMilliSecond(FNow, 2'000);
  form->MainLoopTimer();
  EXPECT_EQ(form->MapView().VisibleGridRect(), whole);

  form->UpdateEEWDetails(rec);
  Wheel(*form, {100, 100}, -1);
  const QRectF users = form->MapView().VisibleGridRect();
  rec.EpicenterF = {135.0f, 34.0f};
  form->UpdateEEWDetails(rec);
  EXPECT_EQ(form->MapView().VisibleGridRect(), users);
  form->ResetEEWDetails();
  FNow = IncMilliSecond(FNow, 61'000);
  form->MainLoopTimer();
  EXPECT_EQ(form->MapView().VisibleGridRect(), users);
}

TEST_F(DesktopMap, SizeAndMapStyleAreKeptInTheIniFile) {
  {
    auto form = WideForm();
    form->resize(1200, 800);
    Child<QComboBox>(form.get(), "MapStyleComboBox")->setCurrentIndex(1);
    form->close();
  }
  const QString ini = ReadFile(QStringLiteral("TrevlinMobile.ini"));
  EXPECT_TRUE(ini.contains(QStringLiteral("[Window]\r\nWidth=1200\r\nHeight=800\r\nMapStyle=1\r\n")))
      << ini.toStdString();
  auto again = NewForm();
  EXPECT_EQ(again->size(), QSize(1200, 800));
  EXPECT_FALSE(again->VectorMap());
}

}  // namespace
