// The 200 ms main loop: the warning page, the frame clock, the log files, stale displays, the counters
// and the clock.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <exception>

#include "AccessGlobals.h"
#include "ColorScale.h"
#include "DateTime.h"
#include "Globals.h"
#include "HeadlessRecorder.h"
#include "Log.h"
#include "MainForm.h"

namespace {
constexpr int StaleSeconds = 4;
}  // namespace

void TMainForm::SetTrevlinTime() {
  try {
    FFrameClock.SetTrevlinTime(SpinBox6->value());
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.SetTrevlinTime"), e);
  }
}

void TMainForm::MainLoopTimer() {
  MainLoop->stop();
  if (Terminating.load()) return;
  try {
    // The warning page comes up once, when a warning starts; the user may leave it while it lasts.
    if (EEWActive.load() && !FEEWState) {
      FEEWState = true;
      TabControl1->setCurrentIndex(WarningPage);
      if (FTrace) FTrace->Emit(QStringLiteral("WarningPage"), {{"page", WarningPage}});
    } else if (!EEWActive.load() && FEEWState) {
      FEEWState = false;
    }
    try {
      FFrameClock.AdvanceIfDue(SpinBox6->value());
    } catch (const std::exception& e) {
      AddErrorLog(QStringLiteral("TMainForm.SetTrevlinTime"), e);
    }
    if (!Terminating.load()) AutomaticCapture();
    if (!Terminating.load()) {
      WriteQueuedLogs();
      const TDateTime now = Now();
      const bool stale = FLastDrawTime > 0 && SecondsBetween(FLastDrawTime, now) > StaleSeconds;
      // A replay where the service has no files shows at least the moment it plays.
      if (FFrameClock.IsReplaying() && (stale || FLastDrawTime == 0))
        Label4->setText(ClockText(FFrameClock.ShownTime()));
      // Without new images nothing else composes the map: the stale dots must leave the screen now (once).
      if (stale && !FMonitorCleared) {
        FMonitorCleared = true;
        FMonitorBitmap.fill(Qt::transparent);
        UpDateMainImage();
      }
      if (FLastListShindoTime > 0 && SecondsBetween(FLastListShindoTime, now) > StaleSeconds) ShindoListBase->hide();
      const std::pair<QLineEdit*, std::int64_t> counters[] = {
          {Edit9, FetchCount.load()},           {Edit7, ErrorCount.load()},    {Edit8, RetryCount.load()},
          {Edit18, RequestCount.load()},        {Edit17, ImageCount.load()},   {Edit21, EEWParseCount.load()},
          {Edit22, EstIntCount.load()},         {Edit23, PSWavesCount.load()}, {Edit20, SpotCount.load()},
          {Edit24, FullColorSearchCount.load()}};
      for (const auto& [edit, value] : counters) edit->setText(QString::number(value));
      Edit29->setText(ClockText(now));
      const std::int64_t second = DateTimeToMilliseconds(now) / 1000;
      if (FTrace && second != FLastCounterSecond) {
        FLastCounterSecond = second;
        FTrace->WriteCounters();
      }
    }
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.Timer1Timer"), e);
  }
  if (!Terminating.load()) MainLoop->start();
}
