/*
 * Plays the alert sounds, shows desktop notifications and keeps a tray icon whose menu turns
 * clicks into signals for the window. The sound effects are created lazily, once an audio output
 * exists, and all take one shared volume; muting stops any that is playing. The tray and its menu
 * are built only when the desktop offers a tray, and each method that touches them checks for null
 * first, so the object works without one. A missing tray or audio device is logged at most once
 * each, through its own flag.
 */
#include "AlertOutput.h"

#include <QAction>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMenu>
#include <QSoundEffect>
#include <QSystemTrayIcon>
#include <QUrl>

#include "Icons.h"
#include "Log.h"

namespace {
const QString LogName = QStringLiteral("TAlertOutput");
}

TAlertOutput::TAlertOutput(QObject* parent) : QObject(parent) {
  // Loaded now, so that a warning's sound starts at once instead of after its file is read.
  LoadSounds();
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    LogOnce(FNoTrayLogged, QStringLiteral("no system tray: alerts are not notified on the desktop"));
    return;
  }
  // The tray is parented to this object; the menu below has no parent, which is why the destructor
  // deletes it.
  FTray = new QSystemTrayIcon(this);
  QIcon icon;
  for (const int size : {16, 22, 32, 48, 64})
    icon.addPixmap(QPixmap::fromImage(PictureIcon(QStringLiteral("trevlin"), size)));
  FTray->setIcon(icon);
  FMenu = new QMenu;
  // The item starts as "hide" because FWindowShown starts true; SetWindowShown switches its text
  // afterwards.
  FShowAction = FMenu->addAction(QStringLiteral("ウィンドウを隠す"));
  connect(FShowAction, &QAction::triggered, this, [this] {
    if (FWindowShown)
      emit HideRequested();
    else
      emit ShowRequested();
  });
  FMuteAction = FMenu->addAction(QStringLiteral("消音"));
  FMuteAction->setCheckable(true);
  // Comparing with FMuted keeps SetMuted's setChecked, which fires toggled, from emitting
  // MuteToggled back; only a change the user makes in the menu is signalled.
  connect(FMuteAction, &QAction::toggled, this, [this](bool muted) {
    if (muted != FMuted) emit MuteToggled(muted);
  });
  FMenu->addSeparator();
  connect(FMenu->addAction(QStringLiteral("終了")), &QAction::triggered, this, &TAlertOutput::QuitRequested);
  FTray->setContextMenu(FMenu);
  connect(FTray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    // The context menu handles right clicks itself; only a single or double click on the icon
    // shows the window.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) emit ShowRequested();
  });
  connect(FTray, &QSystemTrayIcon::messageClicked, this, &TAlertOutput::WarningRequested);
  SetState(QStringLiteral("静穏"));
  FTray->show();
}

TAlertOutput::~TAlertOutput() { delete FMenu; }

bool TAlertOutput::LoadSounds() {
  // A warning effect that is already set means the loop below has run, so the effects are created
  // only once.
  if (FSounds[asWarning]) return true;
  // Without a device nothing would play: the sounds wait for one (a headset plugged in later).
  if (QMediaDevices::audioOutputs().isEmpty()) return false;
  for (int sound = asForecast; sound < AlertSoundCount; ++sound) {
    auto* effect = new QSoundEffect(this);
    // The resource path is prefixed with "qrc" to make the qrc URL that QSoundEffect loads.
    effect->setSource(QUrl(QStringLiteral("qrc") + AlertSoundResource(static_cast<TAlertSound>(sound))));
    effect->setVolume(FVolume);
    FSounds[sound] = effect;
  }
  return true;
}

void TAlertOutput::LogOnce(bool& logged, const QString& text) {
  if (logged) return;
  logged = true;
  AddLog(ltAlert, LogName, text);
}

void TAlertOutput::SetVolume(int percent) {
  // Example: 150 clamps to 100 and gives 1.0, 35 gives 0.35; the value is kept for effects created
  // later as well.
  FVolume = std::clamp(percent, 0, 100) / 100.0;
  for (QSoundEffect* effect : FSounds)
    if (effect) effect->setVolume(FVolume);
}

void TAlertOutput::SetMuted(bool muted) {
  FMuted = muted;
  if (muted)
    for (QSoundEffect* effect : FSounds)
      if (effect) effect->stop();
  // Without a tray there is no mute item to keep in step.
  if (FMuteAction) FMuteAction->setChecked(muted);
}

bool TAlertOutput::PlaySound(const TAlertEvent& event, bool soundEnabled) {
  // Returns false without playing when the event carries no sound or asks for none to start, or
  // when sound is switched off or muted.
  if (!event.StartSound || event.Sound == asNone || !soundEnabled || FMuted) return false;
  if (!LoadSounds()) {
    LogOnce(FNoAudioLogged, QStringLiteral("no audio device: alert sounds are not played"));
    return false;
  }
  // A stronger alert cuts in: whatever still sounds stops first.
  for (QSoundEffect* effect : FSounds)
    if (effect && effect->isPlaying()) effect->stop();
  // event.Sound indexes FSounds directly; asNone was turned away above.
  FSounds[event.Sound]->play();
  return true;
}

QString NotificationTitle(const TAlertEvent& event, bool simulated) {
  return simulated ? QStringLiteral("【シミュレーション】") + event.Title : event.Title;
}

bool TAlertOutput::Notify(const TAlertEvent& event) {
  if (!event.Notify) return false;
  if (!FTray) {
    LogOnce(FNoTrayLogged, QStringLiteral("no system tray: alerts are not notified on the desktop"));
    return false;
  }
  // A warning, or an upgrade carrying the warning sound, gets the critical icon; everything else
  // is informational. The message is asked to stay 15000 ms.
  const bool strong = event.Kind == aeWarning || (event.Kind == aeUpgrade && event.Sound == asWarning);
  FTray->showMessage(NotificationTitle(event, FSimulated), event.Message,
                     strong ? QSystemTrayIcon::Critical : QSystemTrayIcon::Information, 15000);
  return true;
}

void TAlertOutput::SetState(const QString& state) {
  if (FTray) FTray->setToolTip(QStringLiteral("Trevlin Mobile - ") + state);
}

bool TAlertOutput::TrayAvailable() const { return FTray != nullptr; }

void TAlertOutput::SetWindowShown(bool shown) {
  FWindowShown = shown;
  if (FShowAction)
    FShowAction->setText(shown ? QStringLiteral("ウィンドウを隠す") : QStringLiteral("ウィンドウを表示"));
}
