// The alerts in the window: each event the decider hands out is logged, traced, sounded, notified and
// shown in the tray; the settings' group and the one-click mute; the tray that keeps the monitor running.

#include <QComboBox>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "AlertOutput.h"
#include "Globals.h"
#include "HeadlessRecorder.h"
#include "Icons.h"
#include "Log.h"
#include "MainForm.h"
#include "PageBuilder.h"
#include "Switch.h"

namespace {
// The classes as ScaleToClass counts them, 1 .. 9, by their names.
const char* const ClassNames[] = {"1", "2", "3", "4", "5弱", "5強", "6弱", "6強", "7"};
}  // namespace

void TMainForm::BuildAlertSettings(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("アラート"));
  SoundSwitch = NewSwitch("SoundSwitch");
  AddRow(page, QStringLiteral("音を鳴らす"), SoundSwitch);
  VolumeSpinBox = NewSpinBox("VolumeSpinBox", 0, 100, 10, TAlertSettings{}.Volume);
  AddRow(page, QStringLiteral("音量"), VolumeSpinBox, QStringLiteral("%"));
  ShakingClassComboBox = new QComboBox;
  ShakingClassComboBox->setObjectName(QStringLiteral("ShakingClassComboBox"));
  for (const char* name : ClassNames) ShakingClassComboBox->addItem(QStringLiteral("震度") + QString::fromUtf8(name));
  ShakingClassComboBox->setFixedWidth(110);
  AddRow(page, QStringLiteral("現在地の揺れで知らせる"), ShakingClassComboBox, QStringLiteral("以上"));
  NotifySwitch = NewSwitch("NotifySwitch");
  AddRow(page, QStringLiteral("デスクトップに通知する"), NotifySwitch);
  CloseToTraySwitch = NewSwitch("CloseToTraySwitch");
  AddRow(page, QStringLiteral("閉じるとトレイに常駐"), CloseToTraySwitch);
  connect(VolumeSpinBox, &QSpinBox::valueChanged, this, [this](int percent) {
    if (FAlertOutput) FAlertOutput->SetVolume(percent);
  });
  connect(ShakingClassComboBox, &QComboBox::currentIndexChanged, this,
          [this](int index) { FAlertDecider.SetShakingClass(index + 1); });
}

void TMainForm::BuildAlertOutput() {
  FAlertOutput = new TAlertOutput(this);
  FAlertOutput->SetVolume(VolumeSpinBox->value());
  FAlertOutput->SetMuted(MuteButton->isChecked());
  FAlertOutput->SetSimulated(FOptions.Simulated);
  CloseToTraySwitch->setEnabled(FAlertOutput->TrayAvailable());
  const auto setMuted = [this](bool muted) {
    MuteButton->setChecked(muted);
    MuteButton->setIcon(LineIcon(muted ? QStringLiteral("muted") : QStringLiteral("sound"), Qt::white, 18));
    MuteButton->setToolTip(muted ? QStringLiteral("消音中 (クリックで音を戻す)") : QStringLiteral("消音"));
    FAlertOutput->SetMuted(muted);
  };
  setMuted(MuteButton->isChecked());
  connect(MuteButton, &QToolButton::toggled, this, setMuted);
  connect(FAlertOutput, &TAlertOutput::MuteToggled, this, setMuted);
  connect(FAlertOutput, &TAlertOutput::ShowRequested, this, [this] { ShowFromTray(); });
  connect(FAlertOutput, &TAlertOutput::HideRequested, this, [this] { HideToTray(); });
  connect(FAlertOutput, &TAlertOutput::QuitRequested, this, [this] { Quit(); });
  connect(FAlertOutput, &TAlertOutput::WarningRequested, this, [this] {
    ShowFromTray();
    TabControl1->setCurrentIndex(WarningPage);
  });
}

void TMainForm::OnAlert(const TAlertEvent& event) {
  // The sound first: nothing else of the hand-over may hold it up.
  const bool sounded = FAlertOutput && FAlertOutput->PlaySound(event, SoundSwitch->isChecked());
  if (FTrace) {
    FTrace->WriteAlert(event);
    if (sounded) FTrace->Emit(QStringLiteral("AlertSound"), {{"sound", AlertSoundName(event.Sound)}});
  }
  AddLog(ltAlert, event.Label, event.Title + u' ' + event.Message);
  if (FAlertOutput) {
    if (NotifySwitch->isChecked()) FAlertOutput->Notify(event);
    FAlertOutput->SetState(FAlertDecider.StateText());
  }
}

bool TMainForm::CloseToTrayActive() const {
  return !FQuitting && CloseToTraySwitch->isChecked() && FAlertOutput && FAlertOutput->TrayAvailable();
}

void TMainForm::Quit() {
  FQuitting = true;
  Terminating = true;
  MainLoop->stop();
  close();
}

void TMainForm::HideToTray() {
  hide();
  if (FAlertOutput) FAlertOutput->SetWindowShown(false);
}

void TMainForm::ShowFromTray() {
  show();
  raise();
  activateWindow();
  if (FAlertOutput) FAlertOutput->SetWindowShown(true);
}
