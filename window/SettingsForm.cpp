// The ini file and the window: the settings read at start into the live record and its controls, and
// written back at close with the window's position.

#include <QGuiApplication>
#include <QScreen>

#include "AlertOutput.h"
#include "Log.h"
#include "MainForm.h"
#include "SettingsBinding.h"
#include "WindowPlacement.h"

void TMainForm::LoadSettings() {
  const TSettings loaded = ::LoadSettings(SettingsFileName());
  FAcquisition->UpdateSettings(loaded);
  resize(loaded.Window.Width, loaded.Window.Height);
  // A control that cannot show a value (beyond its range) gives the record what it shows.
  ShowSettings(this, loaded);
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(screen->availableGeometry());
  const QScreen* primary = QGuiApplication::primaryScreen();
  move(VisiblePosition({loaded.Left, loaded.Top}, size(), screens,
                       primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768)));
}

void TMainForm::SettingsChanged(const TSettings& settings) {
  const bool newStyle = settings.Window.MapStyle != Settings().Window.MapStyle;
  FAcquisition->UpdateSettings(settings);
  if (FAlertOutput) FAlertOutput->SetVolume(settings.Alert.Volume);
  if (newStyle && FShown) {
    ArrangeWindow();
    ShowWholeCountry();
  }
}

void TMainForm::SaveSettings() {
  TSettings s = Settings();
  s.Left = x();
  s.Top = y();
  // A maximised or full-screen window comes back at the size it had before.
  const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
  s.Window.Width = normal.width();
  s.Window.Height = normal.height();
  if (!::SaveSettings(SettingsFileName(), s))
    AddErrorLog(QStringLiteral("TMainForm.SaveSettings"), QStringLiteral("cannot write ") + SettingsFileName());
}
