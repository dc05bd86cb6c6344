#pragma once
// The history database's tables, and the way up to them from every older version of the file.

#include <QSqlDatabase>
#include <QString>

// The version this program writes in PRAGMA user_version; 0 is a file without our tables.
int JmaHistoryVersion();
// Brings a database from fromVersion (0 for a new file) up to JmaHistoryVersion, one transaction per
// version. False, with the reason in error, when a step fails; the versions reached stay.
bool UpgradeJmaHistory(QSqlDatabase& db, int fromVersion, QString& error);
