#pragma once
// How the window tells of an alert: the sound (Qt Multimedia), the desktop notification and the tray
// icon with its menu. What the machine lacks (no audio device, no tray, no notification service) is
// logged once and skipped; the alert decisions go on regardless. Sounds are started, never waited for.

#include <QObject>
#include <QString>
#include <array>

#include "AlertEvent.h"

class QAction;
class QMenu;
class QSoundEffect;
class QSystemTrayIcon;

// The notification's title: an alert from the built-in simulator says so first, so that it is never taken
// for a real warning outside the window (whose time box says so too).
QString NotificationTitle(const TAlertEvent& event, bool simulated);

class TAlertOutput : public QObject {
  Q_OBJECT
 public:
  explicit TAlertOutput(QObject* parent = nullptr);
  ~TAlertOutput() override;

  void SetVolume(int percent);
  void SetMuted(bool muted);
  void SetSimulated(bool simulated) { FSimulated = simulated; }
  bool Muted() const { return FMuted; }
  // Starts the event's sound when its verdict and the settings allow; true when it was started.
  bool PlaySound(const TAlertEvent& event, bool soundEnabled);
  // The event's notification; false when there is no tray to show it.
  bool Notify(const TAlertEvent& event);
  // The tray's tooltip: "Trevlin Mobile - " + the state.
  void SetState(const QString& state);
  bool TrayAvailable() const;
  // The tray menu's show/hide item follows the window.
  void SetWindowShown(bool shown);

 signals:
  void ShowRequested();     // a click on the tray icon or its "show" item
  void HideRequested();     // its "hide" item
  void WarningRequested();  // a click on a notification: the warning page in front
  void MuteToggled(bool);   // the tray's mute item
  void QuitRequested();     // the tray's quit item

 private:
  void LogOnce(bool& logged, const QString& text);
  // Creates the sound effects once a device is there; false without one.
  bool LoadSounds();

  std::array<QSoundEffect*, AlertSoundCount> FSounds{};
  QSystemTrayIcon* FTray = nullptr;
  QMenu* FMenu = nullptr;
  QAction *FShowAction = nullptr, *FMuteAction = nullptr;
  bool FMuted = false;
  bool FSimulated = false;
  double FVolume = 0.8;
  bool FWindowShown = true;
  bool FNoAudioLogged = false, FNoTrayLogged = false;
};
