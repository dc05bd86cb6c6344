// The alerts in the window: each event the decider hands out is logged, traced, sounded, notified and
// shown in the tray; the settings' group and the one-click mute; the tray that keeps the monitor running.

#include <QComboBox>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "AlertOutput.h"
#include "Icons.h"
#include "MainForm.h"
#include "PageBuilder.h"
#include "SettingsBinding.h"
#include "Switch.h"

namespace {
// The classes as ScaleToClass counts them, 1 .. 9, by their names.
const char* const ClassNames[] = {"1", "2", "3", "4", "5弱", "5強", "6弱", "6強", "7"};
}  // namespace

void TMainForm::BuildAlertSettings(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("アラート"));
  SoundSwitch = NewSettingSwitch("Alert", "SoundEnabled");
  AddRow(page, QStringLiteral("音を鳴らす"), SoundSwitch);
  VolumeSpinBox = NewSettingSpinBox("Alert", "Volume");
  AddRow(page, QStringLiteral("音量"), VolumeSpinBox, QStringLiteral("%"));
  ShakingClassComboBox = new QComboBox;
  ShakingClassComboBox->setObjectName(SettingControlName("Alert", "ShakingClass"));
  // Item i names class i + 1 in ClassNames' order, so index 4 is 5弱.
  for (const char* name : ClassNames) ShakingClassComboBox->addItem(QStringLiteral("震度") + QString::fromUtf8(name));
  ShakingClassComboBox->setFixedWidth(110);
  AddRow(page, QStringLiteral("現在地の揺れで知らせる"), ShakingClassComboBox, QStringLiteral("以上"));
  auto* jmaClass = new QComboBox;
  // Unlike the shaking class box, this one is kept in no member; it takes the same class names and
  // width.
  jmaClass->setObjectName(SettingControlName("Jma", "ReportClass"));
  for (const char* name : ClassNames) jmaClass->addItem(QStringLiteral("震度") + QString::fromUtf8(name));
  jmaClass->setFixedWidth(110);
  AddRow(page, QStringLiteral("気象庁の地震情報で知らせる"), jmaClass, QStringLiteral("以上"));
  NotifySwitch = NewSettingSwitch("Alert", "NotificationsEnabled");
  AddRow(page, QStringLiteral("デスクトップに通知する"), NotifySwitch);
  CloseToTraySwitch = NewSettingSwitch("Alert", "CloseToTray");
  AddRow(page, QStringLiteral("閉じるとトレイに常駐"), CloseToTraySwitch);
  AddRow(page, QStringLiteral("地震情報の履歴"), NewSettingSpinBox("Jma", "HistoryEvents"), QStringLiteral("件"));
}

void TMainForm::BuildAlertOutput() {
  FAlertOutput = new TAlertOutput(this);
  FAlertOutput->SetVolume(Settings().Alert.Volume);
  FAlertOutput->SetMuted(Settings().Alert.Muted);
  FAlertOutput->SetSimulated(FOptions.Simulated);
  // With no tray, closing to the tray cannot work, so its switch is disabled and the tooltip says
  // why.
  CloseToTraySwitch->setEnabled(FAlertOutput->TrayAvailable());
  if (!FAlertOutput->TrayAvailable())
    CloseToTraySwitch->setToolTip(QStringLiteral("この環境にはシステムトレイがないため使えません"));
  // Keeps the button, its icon and tooltip and the output in step; it is connected to both the
  // button and the tray's mute item, so a change from either side shows on both. setChecked with
  // an unchanged state emits nothing, so the two connections do not loop.
  const auto setMuted = [this](bool muted) {
    MuteButton->setChecked(muted);
    MuteButton->setIcon(LineIcon(muted ? QStringLiteral("muted") : QStringLiteral("sound"), Qt::white, 18));
    MuteButton->setToolTip(muted ? QStringLiteral("消音中 (クリックで音を戻す)") : QStringLiteral("消音"));
    FAlertOutput->SetMuted(muted);
  };
  // Applied once at start, this takes the button's checked state, which overrides the SetMuted
  // from the settings above.
  setMuted(MuteButton->isChecked());
  connect(MuteButton, &QToolButton::toggled, this, setMuted);
  connect(FAlertOutput, &TAlertOutput::MuteToggled, this, setMuted);
  connect(FAlertOutput, &TAlertOutput::ShowRequested, this, [this] { ShowFromTray(); });
  connect(FAlertOutput, &TAlertOutput::HideRequested, this, [this] { HideToTray(); });
  connect(FAlertOutput, &TAlertOutput::QuitRequested, this, [this] { Quit(); });
  // A click on a notification brings the window back and opens the warning page.
  connect(FAlertOutput, &TAlertOutput::WarningRequested, this, [this] {
    ShowFromTray();
    TabControl1->setCurrentIndex(WarningPage);
  });
}

void TMainForm::OnAlert(const TAlertEvent& event) {
  // The sound first: nothing else of the hand-over may hold it up.
  const bool sounded = FAlertOutput && FAlertOutput->PlaySound(event, Settings().Alert.SoundEnabled);
  FAcquisition->RecordAlert(event);
  // Traced only when a sound was actually started.
  if (Trace() && sounded) Trace()->Emit(QStringLiteral("AlertSound"), {{"sound", AlertSoundName(event.Sound)}});
  if (FAlertOutput) {
    if (Settings().Alert.NotificationsEnabled) FAlertOutput->Notify(event);
    // The tooltip is refreshed after the event is recorded, even when notifications are off.
    FAlertOutput->SetState(FAcquisition->Decider().StateText());
  }
}

bool TMainForm::CloseToTrayActive() const {
  // Once Quit has set FQuitting, this is false, so the window closes instead of going to the tray.
  return !FQuitting && Settings().Alert.CloseToTray && FAlertOutput && FAlertOutput->TrayAvailable();
}

void TMainForm::Quit() {
  // Set before close() so that CloseToTrayActive is already false when the window closes.
  FQuitting = true;
  FAcquisition->BeginStop();
  MainLoop->stop();
  close();
}

void TMainForm::HideToTray() {
  hide();
  // Keeps the tray menu's show/hide item in step with the window.
  if (FAlertOutput) FAlertOutput->SetWindowShown(false);
}

void TMainForm::ShowFromTray() {
  show();
  raise();
  activateWindow();
  if (FAlertOutput) FAlertOutput->SetWindowShown(true);
}
