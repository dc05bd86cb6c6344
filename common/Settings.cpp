#include "Settings.h"

#include <algorithm>

#include "Folders.h"
#include "IniFile.h"

namespace {

const QString Form = QStringLiteral("Form");
const QString Trevlin = QStringLiteral("Trevlin");
const QString HostsSection = QStringLiteral("Hosts");
const QString Place = QStringLiteral("Place");
const QString Alert = QStringLiteral("Alert");
const QString Recorder = QStringLiteral("Recorder");

int ReadRange(const TIniFile& ini, const QString& key, int defaultValue, int low, int high,
              const QString& section = Trevlin) {
  return std::clamp(ini.ReadInteger(section, key, defaultValue), low, high);
}

TAlertSettings LoadAlertSettings(const TIniFile& ini) {
  TAlertSettings a;
  a.SoundEnabled = ini.ReadBool(Alert, QStringLiteral("SoundEnabled"), a.SoundEnabled);
  a.Volume = ReadRange(ini, QStringLiteral("Volume"), a.Volume, 0, 100, Alert);
  a.Muted = ini.ReadBool(Alert, QStringLiteral("Muted"), a.Muted);
  a.ShakingClass = ReadRange(ini, QStringLiteral("ShakingClass"), a.ShakingClass, 1, 9, Alert);
  a.NotificationsEnabled = ini.ReadBool(Alert, QStringLiteral("NotificationsEnabled"), a.NotificationsEnabled);
  a.CloseToTray = ini.ReadBool(Alert, QStringLiteral("CloseToTray"), a.CloseToTray);
  return a;
}

void SaveAlertSettings(TIniFile& ini, const TAlertSettings& a) {
  ini.WriteBool(Alert, QStringLiteral("SoundEnabled"), a.SoundEnabled);
  ini.WriteInteger(Alert, QStringLiteral("Volume"), a.Volume);
  ini.WriteBool(Alert, QStringLiteral("Muted"), a.Muted);
  ini.WriteInteger(Alert, QStringLiteral("ShakingClass"), a.ShakingClass);
  ini.WriteBool(Alert, QStringLiteral("NotificationsEnabled"), a.NotificationsEnabled);
  ini.WriteBool(Alert, QStringLiteral("CloseToTray"), a.CloseToTray);
}

// A radio group's number outside 0..2 checks no button: the group keeps the button it starts with.
int ReadChoice(const TIniFile& ini, const QString& key, int defaultValue) {
  const int value = ini.ReadInteger(Trevlin, key, defaultValue);
  return value >= 0 && value <= 2 ? value : defaultValue;
}

}  // namespace

QString SettingsFileName() { return ConfigFolder() + u'/' + AppName() + QStringLiteral(".ini"); }

QStringList SettingsSections() { return {Form, Trevlin, HostsSection, Place, Alert, Recorder}; }

TSettings LoadSettings(const QString& fileName) {
  const TIniFile ini(fileName);
  TSettings s;
  s.Left = ini.ReadInteger(Form, QStringLiteral("Left"), s.Left);
  s.Top = ini.ReadInteger(Form, QStringLiteral("Top"), s.Top);
  s.Delay = ReadRange(ini, QStringLiteral("Delay"), s.Delay, 1300, 1900);
  s.MinScale = ReadRange(ini, QStringLiteral("MinScale"), s.MinScale, 0, 50);
  s.NoiseEnabled = ini.ReadBool(Trevlin, QStringLiteral("NoiseEnabled"), s.NoiseEnabled);
  s.NoiseThreshold = ReadRange(ini, QStringLiteral("NoiseThreshold"), s.NoiseThreshold, 0, 16);
  s.DrawRadius = ReadRange(ini, QStringLiteral("DrawRadius"), s.DrawRadius, 2, 5);
  s.MinShindoScale = ReadRange(ini, QStringLiteral("MinShindoScale"), s.MinShindoScale, 0, 50);
  s.ShindoValueEnabled = ini.ReadBool(Trevlin, QStringLiteral("ShindoValueEnabled"), s.ShindoValueEnabled);
  s.ShindoColor = ReadChoice(ini, QStringLiteral("ShindoColor"), s.ShindoColor);
  s.EEWCaptureEnabled = ini.ReadBool(Trevlin, QStringLiteral("EEWCaptureEnabled"), s.EEWCaptureEnabled);
  s.EEWCaptureBase = ReadChoice(ini, QStringLiteral("EEWCaptureBase"), s.EEWCaptureBase);
  s.IsDebug = ini.ReadBool(Trevlin, QStringLiteral("IsDebug"), s.IsDebug);

  s.Hosts.Monitor = ini.ReadString(HostsSection, QStringLiteral("Monitor"), s.Hosts.Monitor);
  s.Hosts.Logo = ini.ReadString(HostsSection, QStringLiteral("Logo"), s.Hosts.Logo);
  s.Hosts.Mesh = ini.ReadString(HostsSection, QStringLiteral("Mesh"), s.Hosts.Mesh);
  s.Hosts.Address = ini.ReadString(HostsSection, QStringLiteral("Address"), s.Hosts.Address);
  s.Hosts.Ntp = ini.ReadString(HostsSection, QStringLiteral("Ntp"), s.Hosts.Ntp);
  const int port = ini.ReadInteger(HostsSection, QStringLiteral("NtpPort"), s.Hosts.NtpPort);
  if (port > 0 && port <= 65535) s.Hosts.NtpPort = port;

  s.Longitude = std::clamp(ini.ReadFloat(Place, QStringLiteral("Longitude"), s.Longitude), 0.0, 180.0);
  s.Latitude = std::clamp(ini.ReadFloat(Place, QStringLiteral("Latitude"), s.Latitude), 0.0, 180.0);
  s.Alert = LoadAlertSettings(ini);

  s.Recorder.Enabled = ini.ReadBool(Recorder, QStringLiteral("Enabled"), s.Recorder.Enabled);
  s.Recorder.BudgetMB = ReadRange(ini, QStringLiteral("BudgetMB"), s.Recorder.BudgetMB, 10, 1000000, Recorder);
  return s;
}

bool SaveSettings(const QString& fileName, const TSettings& s) {
  TIniFile ini(fileName);
  ini.WriteInteger(Form, QStringLiteral("Left"), s.Left);
  ini.WriteInteger(Form, QStringLiteral("Top"), s.Top);
  ini.WriteInteger(Trevlin, QStringLiteral("Delay"), s.Delay);
  ini.WriteInteger(Trevlin, QStringLiteral("MinScale"), s.MinScale);
  ini.WriteBool(Trevlin, QStringLiteral("NoiseEnabled"), s.NoiseEnabled);
  ini.WriteInteger(Trevlin, QStringLiteral("NoiseThreshold"), s.NoiseThreshold);
  ini.WriteInteger(Trevlin, QStringLiteral("DrawRadius"), s.DrawRadius);
  ini.WriteInteger(Trevlin, QStringLiteral("MinShindoScale"), s.MinShindoScale);
  ini.WriteBool(Trevlin, QStringLiteral("ShindoValueEnabled"), s.ShindoValueEnabled);
  if (s.ShindoColor >= 0 && s.ShindoColor <= 2) ini.WriteInteger(Trevlin, QStringLiteral("ShindoColor"), s.ShindoColor);
  ini.WriteBool(Trevlin, QStringLiteral("EEWCaptureEnabled"), s.EEWCaptureEnabled);
  if (s.EEWCaptureBase >= 0 && s.EEWCaptureBase <= 2)
    ini.WriteInteger(Trevlin, QStringLiteral("EEWCaptureBase"), s.EEWCaptureBase);
  ini.WriteBool(Trevlin, QStringLiteral("IsDebug"), s.IsDebug);

  ini.WriteString(HostsSection, QStringLiteral("Monitor"), s.Hosts.Monitor);
  ini.WriteString(HostsSection, QStringLiteral("Logo"), s.Hosts.Logo);
  ini.WriteString(HostsSection, QStringLiteral("Mesh"), s.Hosts.Mesh);
  ini.WriteString(HostsSection, QStringLiteral("Address"), s.Hosts.Address);
  ini.WriteString(HostsSection, QStringLiteral("Ntp"), s.Hosts.Ntp);
  ini.WriteInteger(HostsSection, QStringLiteral("NtpPort"), s.Hosts.NtpPort);

  ini.WriteFloat(Place, QStringLiteral("Longitude"), s.Longitude);
  ini.WriteFloat(Place, QStringLiteral("Latitude"), s.Latitude);
  SaveAlertSettings(ini, s.Alert);

  ini.WriteBool(Recorder, QStringLiteral("Enabled"), s.Recorder.Enabled);
  ini.WriteInteger(Recorder, QStringLiteral("BudgetMB"), s.Recorder.BudgetMB);
  return ini.UpdateFile();
}
