#pragma once
// The entry in the user's XDG autostart folder that starts the monitor at log-in. Whether the monitor
// starts at log-in is the presence of that file, not a setting: the desktop's own session settings may
// remove it, and the switch then shows it off.

#include <QString>
#include <QStringList>

// "<config home>/autostart/<application id>.desktop"; the config home is XDG_CONFIG_HOME or ~/.config.
QString AutostartFileName(const QString& configHome);
// The same in this user's config home.
QString AutostartFileName();
// The desktop entry that starts program with arguments, each quoted as the desktop entry format wants.
QString AutostartEntry(const QString& program, const QStringList& arguments);
// One argument of an Exec line: quoted when it holds a reserved character, "%" doubled.
QString ExecArgument(const QString& argument);
bool AutostartEnabled(const QString& fileName);
// Writes the entry (creating the autostart folder) or removes the file; empty when done, else why not.
QString SetAutostart(const QString& fileName, bool enabled, const QString& entry);
