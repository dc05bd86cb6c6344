#pragma once
// The history database's tables, and the way up to them from every older version of the file.

#include <QSqlDatabase>
#include <QString>

// The version this program writes in PRAGMA user_version; 0 is a file without our tables.
int JmaHistoryVersion();
enum class TUpgradeResult { Current, Upgraded, Unusable, Failed };
// Brings a database from its version (0 for a new file) up to JmaHistoryVersion, one transaction per
// version: Current once it is there; Unusable for a file of a newer version or with another program's
// tables; Failed, with the reason in error, when a step could not run (the versions reached stay).
TUpgradeResult UpgradeJmaHistory(QSqlDatabase& db, QString& error);
