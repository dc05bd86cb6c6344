#pragma once
// The settings kept in the ini file beside the executable: window position, the eleven monitor
// settings, the services' hosts, the user's place and the alerts. Values outside a control's range are
// limited to it; values that do not read at all give the defaults.

#include <QString>
#include <QStringList>

#include "Hosts.h"

// [Alert]: how the monitor tells of a warning or of shaking at the place.
// No service is configured but JMA's: JMA permits any program to poll its public feed, so that source
// is on from the first start.
inline THosts DefaultHosts() {
  THosts hosts;
  hosts.JmaFeed = QStringLiteral("https://www.data.jma.go.jp/developer/xml/feed/eqvol.xml");
  return hosts;
}

struct TAlertSettings {
  bool SoundEnabled = true;
  int Volume = 80;       // 0..100 %
  bool Muted = false;    // the one-click mute, kept across runs
  int ShakingClass = 3;  // 1..9: the intensity class at the place that alerts (5 is 5弱, 9 is 7)
  bool NotificationsEnabled = true;
  bool CloseToTray = false;  // closing the window keeps the monitor running in the tray

  bool operator==(const TAlertSettings&) const = default;
};

// [Recorder]: the event recorder writes the monitor service's files around every warning below Capture.
struct TRecorderSettings {
  bool Enabled = true;
  int BudgetMB = 500;  // 10..1000000: the oldest recordings go first beyond it

  bool operator==(const TRecorderSettings&) const = default;
};

// [Jma]: JMA's earthquake and tsunami information.
struct TJmaSettings {
  int ReportClass = 3;       // 1..9: the maximum intensity (JMA's rank, 5 is 5弱) from which a report is told
  int HistoryEvents = 1000;  // 100..100000: the earthquakes the history keeps

  bool operator==(const TJmaSettings&) const = default;
};

// [Window]: the desktop window's size and map, kept after the design's sections.
struct TWindowSettings {
  int Width = 360;       // 360..20000 logical pixels; 360 x 640 is the compact layout
  int Height = 640;      // 640..20000
  int MapStyle = 0;      // 0 our vector map, 1 the monitor service's picture
  bool AutoZoom = true;  // a warning frames its epicentre, and the whole country returns 60 s after its end

  bool operator==(const TWindowSettings&) const = default;
};

struct TSettings {
  // [Form]
  int Left = 100;
  int Top = 100;
  // [Trevlin]
  int Delay = 1300;   // 1300..1900 ms
  int MinScale = 20;  // 0..50
  bool NoiseEnabled = true;
  int NoiseThreshold = 8;   // 0..16
  int DrawRadius = 4;       // 2..5 px
  int MinShindoScale = 35;  // 0..50
  bool ShindoValueEnabled = true;
  int ShindoColor = 2;  // 0 Jma, 1 Jma gradient, 2 monitor scale
  bool EEWCaptureEnabled = false;
  int EEWCaptureBase = 1;  // 0 main frame, 1 application, 2 image only
  bool IsDebug = false;
  // [Hosts]
  THosts Hosts = DefaultHosts();
  // [Place], degrees (0..180 each, as the place's spin boxes allow)
  double Longitude = 139.69;
  double Latitude = 35.69;
  TAlertSettings Alert;
  TRecorderSettings Recorder;
  TWindowSettings Window;
  TJmaSettings Jma;

  bool operator==(const TSettings&) const = default;
};

// ConfigFolder + "/" + AppName + ".ini".
QString SettingsFileName();

// The sections of the ini file whose keys the settings read and write; every other section is kept
// for whoever wrote it.
QStringList SettingsSections();

TSettings LoadSettings(const QString& fileName);
// Writes every key in the order of TSettings; other content of the file is kept. False when the file
// cannot be written.
bool SaveSettings(const QString& fileName, const TSettings& settings);
