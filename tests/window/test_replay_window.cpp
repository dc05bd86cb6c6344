// Replay in the window: the settings' control starts it, the time box says "再生" and a click on it
// returns to the present; the recorder's settings go through the ini.

#include <QAction>
#include <QDateTimeEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include "Clock.h"
#include "DateTime.h"
#include "EventRecorder.h"
#include "Folders.h"
#include "Settings.h"
#include "Switch.h"
#include "Toast.h"
#include "WindowTesting.h"

namespace {

class WindowReplay : public TWindowTest {};

TEST_F(WindowReplay, SettingsControlPlaysThePastAndTheMarkLeadsBack) {
  TDateTime now = EncodeDateTime(2026, 12, 12, 12, 0, 5, 500);
  TFormOptions options = Alone();
  options.Now = [&now] { return now; };
  auto form = NewForm(options);
  form->show();
  auto* mark = Child<QLabel>(form.get(), "ReplayLabel");
  EXPECT_FALSE(mark->isVisible());
  // The edit's fields are Japan time whatever the machine's zone.
  auto* from = Child<QDateTimeEdit>(form.get(), "ReplayFromEdit");
  from->setDate(QDate(2024, 1, 1));
  from->setTime(QTime(16, 10, 9));
  EXPECT_EQ(from->text(), QStringLiteral("2024-01-01 16:10:09"));
  Child<QSpinBox>(form.get(), "ReplaySpeedSpinBox")->setValue(2);
  Child<QPushButton>(form.get(), "ReplayButton")->click();
  EXPECT_TRUE(mark->isVisible());
  EXPECT_TRUE(mark->text().startsWith(QStringLiteral("再生 ×2")));
  EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmddhhnnss"), RequestTime.load()), QStringLiteral("20240101161009"));
  EXPECT_TRUE(Child<QAction>(form.get(), "LiveAction")->isEnabled());
  // The time box keeps to the moment played while no picture of it comes.
  now = IncMilliSecond(now, 200);
  form->MainLoopTimer();
  EXPECT_TRUE(Child<QLabel>(form.get(), "Label4")->text().startsWith(QStringLiteral("2024-01-01 16:10:")));

  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), mark->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(mark, &release);
  EXPECT_FALSE(mark->isVisible());
  EXPECT_LT(MilliSecondsBetween(RequestTime.load(), now), 4000);
  // The inset moved up with the time box.
  EXPECT_EQ(form->Inset().Target.top(), Child<QWidget>(form.get(), "Rectangle9")->geometry().bottom() + 1 + 8);
}

TEST_F(WindowReplay, RecorderSettingsRoundTrip) {
  // Switched on at start, the switch's toggle must not put the budget box's default over the ini's value.
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    WriteIni(QStringLiteral("[Recorder]\r\nEnabled=%1\r\nBudgetMB=2000\r\n").arg(int(enabled)).toUtf8());
    auto form = NewForm();
    EXPECT_EQ(Child<TSwitch>(form.get(), "RecorderSwitch")->isChecked(), enabled);
    EXPECT_EQ(Child<QSpinBox>(form.get(), "RecorderBudgetSpinBox")->value(), 2000);
    Child<TSwitch>(form.get(), "RecorderSwitch")->setChecked(true);
    // Off in this window without threads: the menu says nothing will be recorded.
    Child<QAction>(form.get(), "RecordAction")->trigger();
    EXPECT_TRUE(Child<QAction>(form.get(), "RecordAction")->text().contains(QStringLiteral("オフ")));
    EXPECT_TRUE(Child<TToast>(form.get(), "Toast")->Message().startsWith(QStringLiteral("記録はオフです")));
    form->close();
    const TRecorderSettings saved = LoadSettings(IniPath()).Recorder;
    EXPECT_TRUE(saved.Enabled);
    EXPECT_EQ(saved.BudgetMB, 2000);
  }
}

// "Record the next 5 minutes" says what it records, where and until when; during a replay, which the
// recorder never records, the menu claims no recording and the item says why it does nothing.
TEST_F(WindowReplay, RecordingIsToldAndAReplayNeverClaimsOne) {
  const TDateTime now = EncodeDateTime(2026, 12, 12, 12, 0, 5, 500);
  TFormOptions options = Alone();
  options.Now = [now] { return now; };
  auto form = NewForm(options);
  form->show();
  CreateEventRecorder(CaptureFolder());
  ConfigureEventRecorder({true, 500});
  auto* record = Child<QAction>(form.get(), "RecordAction");
  record->trigger();
  const QString name = record->text().mid(QStringLiteral("記録中: ").size());
  EXPECT_TRUE(record->text().startsWith(QStringLiteral("記録中: Manual-"))) << record->text().toStdString();
  auto* toast = Child<TToast>(form.get(), "Toast");
  EXPECT_EQ(toast->Message(), QStringLiteral("記録しています: %1\n2026-12-12 12:05:05 ごろまで").arg(name));
  EXPECT_EQ(toast->Folder(), CaptureFolder() + u'/' + name);

  form->StartReplay({EncodeDateTime(2026, 12, 12, 11, 0, 0), 1});
  EXPECT_FALSE(record->text().contains(QStringLiteral("記録中")));
  EXPECT_FALSE(record->isEnabled());
  form->RecordNextMinutesClick();
  EXPECT_TRUE(toast->Message().startsWith(QStringLiteral("再生中は記録しません")));
  EXPECT_FALSE(record->text().contains(QStringLiteral("記録中")));
  form->ReturnToLive();
  EXPECT_TRUE(record->isEnabled());
  FreeEventRecorder();
}

// The simulation's mark follows what plays: a recording of the simulator keeps it on any hosts, a
// recording of the real service has none even in a run on the simulator, and back in the present the
// mark is the hosts' again.
TEST_F(WindowReplay, SimulationMarkFollowsTheRecordingPlayed) {
  struct TCase {
    bool SimulatorHosts, SimulatedRecording, MarkWhilePlaying, MarkBackInThePresent;
  };
  const TCase cases[] = {{false, true, true, false}, {true, false, false, true}, {false, false, false, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.SimulatorHosts << c.SimulatedRecording);
    TFormOptions options = Alone();
    options.Simulated = c.SimulatorHosts;
    options.Replay = TReplayStart{EncodeDateTime(2026, 12, 12, 12, 0, 0), 1};
    options.ReplayFromFolder = true;
    options.ReplayFolderSimulated = c.SimulatedRecording;
    auto form = NewForm(options);
    form->show();
    auto* mark = Child<QLabel>(form.get(), "SimulationLabel");
    EXPECT_EQ(mark->isVisible(), c.MarkWhilePlaying);
    form->ReturnToLive();
    EXPECT_EQ(mark->isVisible(), c.MarkBackInThePresent);
    form->close();
  }
}

}  // namespace
