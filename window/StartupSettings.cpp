/*
 * Builds the start-up group: a switch that opens showing whether the autostart entry exists, and
 * on each toggle writes or removes the entry for this executable with --minimized, plus --portable
 * when this run was given it.
 */
#include "StartupSettings.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Autostart.h"
#include "Log.h"
#include "PageBuilder.h"
#include "Switch.h"

void AddStartupSettings(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("起動"));
  TSwitch* autostart = NewSwitch("AutostartSwitch");
  autostart->setChecked(AutostartEnabled(AutostartFileName()));
  AddRow(page, QStringLiteral("ログイン時に起動"), autostart);
  AddNote(page, QStringLiteral("トレイのあるデスクトップではトレイに常駐して起動します。"));
  QObject::connect(autostart, &TSwitch::toggled, autostart, [autostart](bool on) {
    // The same program as now, in the same folders.
    QStringList arguments{QStringLiteral("--minimized")};
    if (QCoreApplication::arguments().contains(QStringLiteral("--portable"))) arguments << QStringLiteral("--portable");
    const QString error =
        SetAutostart(AutostartFileName(), on, AutostartEntry(QCoreApplication::applicationFilePath(), arguments));
    if (error.isEmpty()) return;
    AddErrorLog(QStringLiteral("AutostartSwitch"), error);
    // The blocker keeps the rollback from firing the handler again, which would retry the write
    // that just failed.
    const QSignalBlocker quiet(autostart);
    autostart->setChecked(!on);
  });
}
