// The alerts in the window: the settings' group and its ini section, the one-click mute, each event
// logged and traced, the warning page from a notification, and a machine without tray or sound device.

#include <QComboBox>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <cstdio>

#include "AlertOutput.h"
#include "Log.h"
#include "Settings.h"
#include "Switch.h"
#include "WindowTesting.h"

namespace {

// Reuses TWindowTest, so each test gets its own folder and ini.
class WindowAlerts : public TWindowTest {};

// Builds an alert report with a fixed ID, so two calls with the same number describe the same
// report.
TEEWRec Warning(int number) {
  TEEWRec rec;
  rec.ReportID = QStringLiteral("20261212120003");
  rec.ReportNo = number;
  rec.IsAlert = true;
  rec.EpicenterName = QStringLiteral("茨城県南部");
  rec.Magnitude = 5.8f;
  rec.MaxShindo = QStringLiteral("5強");
  return rec;
}

TEST_F(WindowAlerts, SettingsGroupRoundTripsThroughTheIni) {
  // The ini's ShakingClass 5 shows as 震度5弱, and choosing combo index 2 later saves as class 3.
  WriteIni(
      "[Alert]\r\nSoundEnabled=0\r\nVolume=30\r\nMuted=1\r\nShakingClass=5\r\nNotificationsEnabled=0\r\n"
      "CloseToTray=1\r\n");
  auto form = NewForm();
  EXPECT_FALSE(Child<TSwitch>(form.get(), "SoundSwitch")->isChecked());
  EXPECT_EQ(Child<QSpinBox>(form.get(), "VolumeSpinBox")->value(), 30);
  EXPECT_TRUE(Child<QToolButton>(form.get(), "MuteButton")->isChecked());
  EXPECT_EQ(Child<QComboBox>(form.get(), "ShakingClassComboBox")->currentText(), QStringLiteral("震度5弱"));
  EXPECT_FALSE(Child<TSwitch>(form.get(), "NotifySwitch")->isChecked());
  EXPECT_TRUE(Child<TSwitch>(form.get(), "CloseToTraySwitch")->isChecked());
  Child<QToolButton>(form.get(), "MuteButton")->click();  // one click un-mutes
  Child<QComboBox>(form.get(), "ShakingClassComboBox")->setCurrentIndex(2);
  // Closing the form writes its settings, which LoadSettings then reads back from the ini.
  form->close();
  const TAlertSettings saved = LoadSettings(IniPath()).Alert;
  EXPECT_FALSE(saved.Muted);
  EXPECT_EQ(saved.ShakingClass, 3);
  EXPECT_EQ(saved.Volume, 30);
  EXPECT_TRUE(saved.CloseToTray);
}

TEST_F(WindowAlerts, WithoutTrayTheCloseButtonStillQuitsAndTheLackIsLoggedOnce) {
  WriteIni("[Alert]\r\nCloseToTray=1\r\n");
  auto form = NewForm();
  ASSERT_FALSE(form->AlertOutput()->TrayAvailable());  // offscreen: no tray
  EXPECT_FALSE(Child<TSwitch>(form.get(), "CloseToTraySwitch")->isEnabled());
  EXPECT_FALSE(Child<TSwitch>(form.get(), "CloseToTraySwitch")->toolTip().isEmpty());  // and says why
  form->show();
  // With no tray available, the close button terminates and hides the window despite
  // CloseToTray=1.
  form->SpeedButton2Click();
  EXPECT_TRUE(Terminating.load());
  EXPECT_FALSE(form->isVisible());
  const QString log = ReadFile(QStringLiteral("Alert.log"));
  // The missing tray is written to Alert.log exactly once.
  EXPECT_EQ(log.count(QStringLiteral("no system tray")), 1) << log.toStdString();
}

TEST_F(WindowAlerts, EachEventIsLoggedAndTracedAndTheNotificationLeadsToTheWarningPage) {
  // An unnamed temporary file serves as the trace sink and is read back after rewinding.
  std::FILE* trace = std::tmpfile();
  ASSERT_NE(trace, nullptr);
  TFormOptions options = Alone();
  options.Trace = trace;
  auto form = NewForm(options);
  form->show();
  // The log queue collects what OnAlert logs, and WriteQueuedLogs flushes it to Alert.log before
  // the queue is freed.
  CreateLogQueue();
  TAlertDecider decider;
  const std::optional<TAlertEvent> first = decider.OnReport(Warning(1), 1000);
  ASSERT_TRUE(first);
  form->OnAlert(*first);
  // The same report 200 ms later yields no event, so the trace holds a single Alert call.
  const std::optional<TAlertEvent> again = decider.OnReport(Warning(1), 1200);
  EXPECT_FALSE(again);
  WriteQueuedLogs();
  FreeLogQueue();
  EXPECT_TRUE(ReadFile(QStringLiteral("Alert.log")).contains(QStringLiteral("警報")));
  std::rewind(trace);
  QByteArray lines;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, trace)) lines += buffer;
  EXPECT_EQ(lines.count("\"call\":\"Alert\""), 1);
  EXPECT_TRUE(lines.contains("\"kind\":\"warning\""));

  auto* pages = Child<QStackedWidget>(form.get(), "TabControl1");
  // Moving to page 3 first makes the switch back to page 1 visible.
  pages->setCurrentIndex(3);
  form->hide();
  // Emitting WarningRequested directly stands for a click on the notification: it shows the hidden
  // window on the warning page.
  emit form->AlertOutput()->WarningRequested();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(pages->currentIndex(), 1);
  form.reset();  // its last trace lines go out at its end
  std::fclose(trace);
}

TEST(AlertNotification, SimulatedAlertsSaySoInTheirTitle) {
  TAlertDecider decider;
  const TAlertEvent event = *decider.OnReport(Warning(1), 1000);
  EXPECT_EQ(NotificationTitle(event, false), event.Title);
  EXPECT_EQ(NotificationTitle(event, true), QStringLiteral("【シミュレーション】") + event.Title);
}

TEST_F(WindowAlerts, MuteSilencesWithoutStoppingTheDecisions) {
  auto form = NewForm();
  TAlertDecider decider;
  const TAlertEvent event = *decider.OnReport(Warning(1), 1000);
  Child<QToolButton>(form.get(), "MuteButton")->setChecked(true);
  EXPECT_TRUE(form->AlertOutput()->Muted());
  // While muted, PlaySound declines the sound and returns false.
  EXPECT_FALSE(form->AlertOutput()->PlaySound(event, true));
  Child<QToolButton>(form.get(), "MuteButton")->setChecked(false);
  EXPECT_FALSE(form->AlertOutput()->Muted());
  EXPECT_FALSE(form->AlertOutput()->PlaySound(event, false));  // sound switched off in the settings
  form->OnAlert(event);                                        // no device here: nothing plays, nothing fails
}

}  // namespace
