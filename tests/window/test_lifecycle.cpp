// The window's whole life against the simulated service: start, stations on the map, shutdown in order
// with downloads in flight; the composition's rules in the window; what escapes a handler.

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "Application.h"
#include "ColorScale.h"
#include "HTTPAccess.h"
#include "InitNow.h"
#include "MonitorSimulator.h"
#include "Scenario.h"
#include "SpotList.h"
#include "WindowTesting.h"

namespace {

class Lifecycle : public TWindowTest {};

TEST_F(Lifecycle, StartsPaintsStationsAndShutsDownInOrder) {
  auto sim = TMonitorSimulator::Start(DefaultScenario(), {});
  ASSERT_TRUE(sim);
  SetHosts(sim->ClientHosts());
  TFormOptions options;
  options.Simulated = true;
  auto form = NewForm(options);
  form->show();
  EXPECT_NE(RequestQueue, nullptr);
  // The simulated service's base map arrives and is recoloured: its grey background is sea blue.
  EXPECT_EQ(form->MapBitmap().pixel(470, 5), 0xFF6D8FC7u);
  EXPECT_TRUE(WaitUntil([&] { return form->LastDrawTime() > 0; }, 20000)) << "no stations drawn";
  EXPECT_FALSE(Child<QLabel>(form.get(), "NoServiceLabel")->isVisible());

  // Closing while downloads are in flight: every thread ends, queues are freed, the settings written.
  form->close();
  EXPECT_TRUE(Terminating.load());
  EXPECT_EQ(RequestQueue, nullptr);
  for (const auto& worker : HTTPWorkers) EXPECT_EQ(worker, nullptr);
  EXPECT_TRUE(MasterSpotList.empty());
  EXPECT_TRUE(ReadFile(QStringLiteral("TrevlinMobile.ini")).contains(QStringLiteral("[Trevlin]")));
  // The simulated hosts are not the user's: they are never saved.
  EXPECT_FALSE(ReadFile(QStringLiteral("TrevlinMobile.ini")).contains(QStringLiteral("127.0.0.1")));
  form.reset();
  sim->Stop();
}

TEST_F(Lifecycle, NoNetworkLeavesABareMapAndTheWindowRunsOn) {
  THosts hosts;
  hosts.Monitor = QStringLiteral("127.0.0.1:9");  // nothing listens there
  SetHosts(hosts);
  auto form = NewForm(TFormOptions());
  EXPECT_EQ(qAlpha(form->MapBitmap().pixel(200, 200)), 0);
  form->UpDateMainImage();
  EXPECT_EQ(form->FramedBitmap().pixel(100, 300), CompositionBackground);
  form->close();
}

TEST_F(Lifecycle, InsetOnlyInTheNormalViewWithoutAWarning) {
  auto form = NewForm();
  form->show();
  form->UpDateMainImage();
  EXPECT_TRUE(form->Inset().Shown);
  form->SetLayoutState(2);
  form->UpDateMainImage();
  EXPECT_FALSE(form->Inset().Shown);
  EXPECT_EQ(form->ViewRect(), QRect(0, 157, 352, 400));
  form->SetLayoutState(1);
  EEWActive = true;
  form->UpDateMainImage();
  EXPECT_FALSE(form->Inset().Shown);
}

TEST_F(Lifecycle, WavesShowOnlyDuringAWarningAndTheMarkerMarksThePlace) {
  auto form = NewForm();
  form->show();
  form->WavesBitmap().setPixel(300, 100, 0xFF0000FF);
  form->UpDateMainImage();
  EXPECT_NE(form->MainBitmap().pixel(300, 100), 0xFF0000FFu);
  EEWActive = true;
  form->UpDateMainImage();
  EXPECT_EQ(form->MainBitmap().pixel(300, 100), 0xFF0000FFu);
  // The pin's tip stands on the place: red marker pixels just above it, none below.
  const TPoint place = form->Acquisition().Place().GridPoint;
  const QRgb tip = form->MainBitmap().pixel(place.X, place.Y - 2);
  EXPECT_GT(qRed(tip), 150);
  EXPECT_LT(qGreen(tip), 100);
  EXPECT_EQ(form->MainBitmap().pixel(place.X, place.Y + 2), CompositionBackground);  // the bare map below it
}

TEST_F(Lifecycle, LayoutButtonTakesShiftAndCtrlAndClicksFollowTheView) {
  WriteIni("[Window]\r\nMapStyle=1\r\n");  // the service's picture: its rectangle fills the box
  auto form = NewForm();
  form->show();
  auto* button = Child<QToolButton>(form.get(), "SpeedButton4");
  const auto click = [&](Qt::KeyboardModifiers modifiers) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                        Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(button, &press);
    QCoreApplication::sendEvent(button, &release);
  };
  auto* paintBox = Child<QWidget>(form.get(), "PaintBox1");
  const auto gridAtTopLeft = [&] {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), paintBox->mapToGlobal(QPointF(0, 0)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(paintBox, &press);
    return form->ClickedGridPoint();
  };
  EXPECT_EQ(gridAtTopLeft(), (TPoint{124, 0}));
  click(Qt::NoModifier);
  EXPECT_EQ(form->LayoutState(), 2);
  EXPECT_EQ(gridAtTopLeft(), (TPoint{0, 157}));
  click(Qt::ControlModifier);
  EXPECT_EQ(form->LayoutState(), 3);
  EXPECT_EQ(gridAtTopLeft(), (TPoint{124, 157}));
  click(Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(form->LayoutState(), 0);
  EXPECT_EQ(gridAtTopLeft(), (TPoint{48, 0}));
}

TEST_F(Lifecycle, KindChoiceTakesBothListsAtTheMeasuresChange) {
  auto form = NewForm();
  form->show();
  auto* place = Child<QComboBox>(form.get(), "ComboBox1");
  auto* measure = Child<QComboBox>(form.get(), "ComboBox2");
  place->setCurrentIndex(1);
  EXPECT_EQ(CurrentTrevlinIndex.load(), KIacmap_s);  // borehole alone changes nothing yet
  measure->setCurrentIndex(1);
  form->ComboBox2Change();
  EXPECT_EQ(CurrentTrevlinIndex.load(), KIjma_b);
  EXPECT_EQ(Child<QLabel>(form.get(), "Label11")->text(), QStringLiteral("地中リアルタイム震度"));
  CurrentTrevlinIndex = KIacmap_s;
}

// An object whose handler throws, as a handler of the window may.
class TThrowing : public QObject {
 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("handler failed");
    return QObject::event(e);
  }
};

TEST_F(Lifecycle, WhatEscapesAHandlerIsLoggedBesideTheOtherLogs) {
  TThrowing object;
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&object, &event);
  const QString log = ReadFile(QStringLiteral("Error.log"));
  EXPECT_TRUE(log.contains(QStringLiteral("-TMainForm.OnApplicationException: handler failed\r\n")))
      << log.toStdString();
  EXPECT_EQ(log.count(u'\n'), 1);
}

}  // namespace
