// The ini file and the controls: every setting read into its control at start and written back at close.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <array>

#include "AccessGlobals.h"
#include "Log.h"
#include "MainForm.h"
#include "Switch.h"
#include "WindowPlacement.h"

namespace {

// The number of the first checked button of a group, -1 when none is.
int CheckedIndex(const std::array<QRadioButton*, 3>& group) {
  for (int i = 0; i < 3; ++i)
    if (group[i]->isChecked()) return i;
  return -1;
}

// A number outside 0..2 checks no button: the group keeps the one it has.
void Check(const std::array<QRadioButton*, 3>& group, int index) {
  if (index >= 0 && index < 3) group[index]->setChecked(true);
}

}  // namespace

void TMainForm::LoadSettings() {
  FSettings = ::LoadSettings(SettingsFileName());
  ApplySettingsToControls(FSettings);
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(screen->availableGeometry());
  const QScreen* primary = QGuiApplication::primaryScreen();
  move(VisiblePosition({FSettings.Left, FSettings.Top}, size(), screens,
                       primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768)));
}

void TMainForm::ApplySettingsToControls(const TSettings& s) {
  SpinBox6->setValue(s.Delay);
  SpinBox3->setValue(s.MinScale);
  Switch3->setChecked(s.NoiseEnabled);
  SpinBox9->setValue(s.NoiseThreshold);
  SpinBox5->setValue(s.DrawRadius);
  SpinBox4->setValue(s.MinShindoScale);
  Switch4->setChecked(s.ShindoValueEnabled);
  Check({RadioButton4, RadioButton5, RadioButton6}, s.ShindoColor);
  Switch5->setChecked(s.EEWCaptureEnabled);
  Check({RadioButton3, RadioButton1, RadioButton2}, s.EEWCaptureBase);
  Switch2->setChecked(s.IsDebug);
  // The mirrors equal their controls also when a value set here did not change the control.
  MinScale = SpinBox3->value();
  MinShindoScale = SpinBox4->value();
  NoiseThreshold = SpinBox9->value();
  IsDebug = Switch2->isChecked();

  MonitorHostEdit->setText(s.Hosts.Monitor);
  AddressHostEdit->setText(s.Hosts.Address);
  MeshHostEdit->setText(s.Hosts.Mesh);
  LogoHostEdit->setText(s.Hosts.Logo);
  NtpHostEdit->setText(s.Hosts.Ntp);
  NtpPortSpinBox->setValue(s.Hosts.NtpPort);
  SpinBox2->setValue(s.Longitude);
  SpinBox1->setValue(s.Latitude);
  SoundSwitch->setChecked(s.Alert.SoundEnabled);
  VolumeSpinBox->setValue(s.Alert.Volume);
  MuteButton->setChecked(s.Alert.Muted);
  ShakingClassComboBox->setCurrentIndex(std::clamp(s.Alert.ShakingClass, 1, 9) - 1);
  FAlertDecider.SetShakingClass(ShakingClassComboBox->currentIndex() + 1);
  NotifySwitch->setChecked(s.Alert.NotificationsEnabled);
  CloseToTraySwitch->setChecked(s.Alert.CloseToTray);
  // The budget first: the switch's toggle hands both to the recorder.
  RecorderBudgetSpinBox->setValue(s.Recorder.BudgetMB);
  RecorderSwitch->setChecked(s.Recorder.Enabled);
}

TSettings TMainForm::SettingsFromControls() const {
  TSettings s = FSettings;
  s.Left = x();
  s.Top = y();
  s.Delay = SpinBox6->value();
  s.MinScale = SpinBox3->value();
  s.NoiseEnabled = Switch3->isChecked();
  s.NoiseThreshold = SpinBox9->value();
  s.DrawRadius = SpinBox5->value();
  s.MinShindoScale = SpinBox4->value();
  s.ShindoValueEnabled = Switch4->isChecked();
  s.ShindoColor = CheckedIndex({RadioButton4, RadioButton5, RadioButton6});
  s.EEWCaptureEnabled = Switch5->isChecked();
  s.EEWCaptureBase = CheckedIndex({RadioButton3, RadioButton1, RadioButton2});
  s.IsDebug = Switch2->isChecked();
  s.Hosts.Monitor = MonitorHostEdit->text().trimmed();
  s.Hosts.Address = AddressHostEdit->text().trimmed();
  s.Hosts.Mesh = MeshHostEdit->text().trimmed();
  s.Hosts.Logo = LogoHostEdit->text().trimmed();
  s.Hosts.Ntp = NtpHostEdit->text().trimmed();
  s.Hosts.NtpPort = NtpPortSpinBox->value();
  s.Longitude = SpinBox2->value();
  s.Latitude = SpinBox1->value();
  s.Alert.SoundEnabled = SoundSwitch->isChecked();
  s.Alert.Volume = VolumeSpinBox->value();
  s.Alert.Muted = MuteButton->isChecked();
  s.Alert.ShakingClass = ShakingClassComboBox->currentIndex() + 1;
  s.Alert.NotificationsEnabled = NotifySwitch->isChecked();
  s.Alert.CloseToTray = CloseToTraySwitch->isChecked();
  s.Recorder.Enabled = RecorderSwitch->isChecked();
  s.Recorder.BudgetMB = RecorderBudgetSpinBox->value();
  return s;
}

void TMainForm::SaveSettings() {
  if (!::SaveSettings(SettingsFileName(), SettingsFromControls()))
    AddErrorLog(QStringLiteral("TMainForm.SaveSettings"), QStringLiteral("cannot write ") + SettingsFileName());
}
