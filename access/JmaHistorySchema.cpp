#include "JmaHistorySchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace {

using TStatements = std::vector<const char*>;

// Pruning deletes events only: their documents go with them through the foreign key.
const TStatements Version1 = {
    "CREATE TABLE events(event_id TEXT PRIMARY KEY, status TEXT, withdrawn INTEGER, origin_time REAL, "
    "origin_time_text TEXT, region TEXT, region_code TEXT, latitude REAL, longitude REAL, depth_km REAL, "
    "magnitude REAL, magnitude_text TEXT, max_int TEXT, first_report_time REAL, last_report_time REAL, "
    "last_title TEXT, tsunami_level INTEGER, tsunami_categories TEXT, tsunami_report_time REAL, "
    "list_time REAL, details TEXT)",
    "CREATE INDEX events_by_list_time ON events(list_time DESC, event_id DESC)",
    "CREATE INDEX events_by_tsunami ON events(tsunami_level)",
    "CREATE TABLE documents(id INTEGER PRIMARY KEY, url TEXT, "
    "event_id TEXT NOT NULL REFERENCES events(event_id) ON DELETE CASCADE, type TEXT, serial INTEGER, "
    "info_type TEXT, status TEXT, report_time REAL, sent REAL, current INTEGER, raw BLOB, record TEXT)",
    "CREATE INDEX documents_by_event ON documents(event_id)",
    "CREATE TABLE fetched(url TEXT PRIMARY KEY, fetched_at REAL, ok INTEGER)",
    "CREATE INDEX fetched_by_time ON fetched(fetched_at)",
};

// Upgrades[v] brings a database of version v to version v + 1; a new version appends its step.
const std::vector<TStatements> Upgrades = {Version1};

bool Run(QSqlQuery& query, const QString& statement, QString& error) {
  if (query.exec(statement)) return true;
  error = statement.left(40) + QStringLiteral("…: ") + query.lastError().text();
  return false;
}

// One step under the write lock. The version is read again there: another connection (the window's and
// the polling thread's open the file at the same moment) may have taken the file up meanwhile.
TUpgradeResult UpgradeStep(QSqlDatabase& db, QString& error) {
  QSqlQuery query(db);
  if (!Run(query, QStringLiteral("BEGIN IMMEDIATE"), error)) return TUpgradeResult::Failed;
  TUpgradeResult result = TUpgradeResult::Failed;
  int version = -1;
  if (Run(query, QStringLiteral("PRAGMA user_version"), error) && query.next()) version = query.value(0).toInt();
  bool empty = false;
  if (version == 0 && Run(query, QStringLiteral("SELECT count(*) = 0 FROM sqlite_master"), error) && query.next())
    empty = query.value(0).toBool();
  if (version < 0) {
    // the reason is in error
  } else if (version > JmaHistoryVersion()) {
    error = QStringLiteral("version %1 is newer than this program's %2").arg(version).arg(JmaHistoryVersion());
    result = TUpgradeResult::Unusable;
  } else if (version == 0 && !empty) {
    error = QStringLiteral("tables of another program");
    result = TUpgradeResult::Unusable;
  } else if (version == JmaHistoryVersion()) {
    result = TUpgradeResult::Current;
  } else {
    bool ok = true;
    for (const char* statement : Upgrades[version])
      if (ok) ok = Run(query, QString::fromUtf8(statement), error);
    if (ok) ok = Run(query, QStringLiteral("PRAGMA user_version = %1").arg(version + 1), error);
    if (ok) result = TUpgradeResult::Upgraded;
  }
  if (result == TUpgradeResult::Upgraded || result == TUpgradeResult::Current) {
    if (!Run(query, QStringLiteral("COMMIT"), error)) result = TUpgradeResult::Failed;
  }
  if (result != TUpgradeResult::Upgraded && result != TUpgradeResult::Current) query.exec(QStringLiteral("ROLLBACK"));
  return result;
}

}  // namespace

int JmaHistoryVersion() { return static_cast<int>(Upgrades.size()); }

TUpgradeResult UpgradeJmaHistory(QSqlDatabase& db, QString& error) {
  for (int step = 0; step <= JmaHistoryVersion(); ++step) {
    const TUpgradeResult result = UpgradeStep(db, error);
    if (result != TUpgradeResult::Upgraded) return result;
  }
  return TUpgradeResult::Current;
}
