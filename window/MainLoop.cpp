// The 200 ms main loop: the warning page, the frame clock, the log files, stale displays, the counters
// and the clock.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <exception>

#include "ColorScale.h"
#include "DateTime.h"
#include "Log.h"
#include "MainForm.h"

namespace {
constexpr int StaleSeconds = 4;
}  // namespace

void TMainForm::SetTrevlinTime() { FAcquisition->StartClock({}); }

void TMainForm::MainLoopTimer() {
  MainLoop->stop();
  if (FAcquisition->Stopping()) return;
  try {
    // The warning page comes up once, when a warning starts; the user may leave it while it lasts.
    const bool warning = FAcquisition->WarningActive();
    if (warning && !FEEWState) {
      FEEWState = true;
      TabControl1->setCurrentIndex(WarningPage);
      if (Trace()) Trace()->Emit(QStringLiteral("WarningPage"), {{"page", WarningPage}});
    } else if (!warning && FEEWState) {
      FEEWState = false;
    }
    FAcquisition->Tick();
    if (!FAcquisition->Stopping()) AutomaticCapture();
    if (!FAcquisition->Stopping()) {
      const TDateTime now = Now();
      const bool stale = FLastDrawTime > 0 && SecondsBetween(FLastDrawTime, now) > StaleSeconds;
      // A replay where the service has no files shows at least the moment it plays.
      const TFrameClock& clock = FAcquisition->Clock();
      if (clock.IsReplaying() && (stale || FLastDrawTime == 0)) Label4->setText(ClockText(clock.ShownTime()));
      // Without new images nothing else composes the map: the stale dots must leave the screen now (once).
      if (stale && FMapView.Raster().ClearStations()) UpDateMainImage();
      ShowStaleState();
      if (FLastListShindoTime > 0 && SecondsBetween(FLastListShindoTime, now) > StaleSeconds) ShindoListBase->hide();
      const TAcquisitionCounters c = FAcquisition->Counters();
      const std::pair<QLineEdit*, std::int64_t> counters[] = {
          {Edit9, c.Fetch},  {Edit7, c.Error},           {Edit8, c.Retry},   {Edit18, c.Request},
          {Edit17, c.Image}, {Edit21, c.EEWParse},       {Edit22, c.EstInt}, {Edit23, c.PSWaves},
          {Edit20, c.Spot},  {Edit24, c.FullColorSearch}};
      for (const auto& [edit, value] : counters) edit->setText(QString::number(value));
      Edit29->setText(ClockText(now));
      ReturnMapWhenDue(now);
      CheckTsunamiWhenDue(now);
    }
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.Timer1Timer"), e);
  }
  if (!FAcquisition->Stopping()) MainLoop->start();
}
