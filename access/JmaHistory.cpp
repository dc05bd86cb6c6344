/*
 * Keeps JMA documents and the events folded from them in a SQLite file, through a Qt connection
 * named uniquely per instance. Opening checks the file's integrity and schema version, retries
 * while another connection holds it, and moves an unusable file aside so that a fresh history can
 * start. Every write runs inside one BEGIN IMMEDIATE transaction through InTransaction. Add reads
 * the event's kept documents, refolds them with FoldJmaEvent, upserts the event row, rewrites the
 * current flags and inserts the new document. Reads return empty results while the file is not
 * open. The flags FOpenFailing, FReadFailing and FWriteFailing make each failure and recovery log
 * once rather than at every poll.
 */
#include "JmaHistory.h"

#include <QFile>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "Clock.h"
#include "DateTime.h"
#include "JmaHistorySchema.h"
#include "JmaRecordJson.h"
#include "Log.h"

namespace {

// The summary columns in the order EventFromRow reads them; the event id is first.
const QStringList EventColumns = {QStringLiteral("event_id"),
                                  QStringLiteral("status"),
                                  QStringLiteral("withdrawn"),
                                  QStringLiteral("origin_time"),
                                  QStringLiteral("origin_time_text"),
                                  QStringLiteral("region"),
                                  QStringLiteral("region_code"),
                                  QStringLiteral("latitude"),
                                  QStringLiteral("longitude"),
                                  QStringLiteral("depth_km"),
                                  QStringLiteral("magnitude"),
                                  QStringLiteral("magnitude_text"),
                                  QStringLiteral("max_int"),
                                  QStringLiteral("first_report_time"),
                                  QStringLiteral("last_report_time"),
                                  QStringLiteral("last_title"),
                                  QStringLiteral("tsunami_level"),
                                  QStringLiteral("tsunami_categories"),
                                  QStringLiteral("tsunami_report_time")};

// The busy time is split into this many equal waits between open attempts.
constexpr int OpenAttempts = 20;

// SQLITE_BUSY and SQLITE_LOCKED: the file is in use, not damaged.
bool IsBusy(const QSqlError& error) {
  // Qt's SQLite driver reports the primary SQLite result code as text.
  const QString code = error.nativeErrorCode();
  return code == QStringLiteral("5") || code == QStringLiteral("6");
}

// Qt keys connections by name for the whole process, so each instance needs its own name even when
// two open the same file. The atomic counter keeps the names distinct across threads.
QString NewConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("JmaHistory-%1").arg(counter.fetch_add(1));
}

// An absent value binds as a typed null double, which the driver writes as SQL NULL.
QVariant OptionalValue(const std::optional<double>& value) {
  return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

// A NULL column reads back as absent rather than as 0.0.
std::optional<double> OptionalOf(const QVariant& value) {
  return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// A stored number outside None..MajorWarning, 99 for example, reads as None.
TJmaTsunamiLevel LevelOf(int value) {
  return value >= static_cast<int>(TJmaTsunamiLevel::None) && value <= static_cast<int>(TJmaTsunamiLevel::MajorWarning)
             ? static_cast<TJmaTsunamiLevel>(value)
             : TJmaTsunamiLevel::None;
}

QString JsonText(const QJsonObject& json) {
  return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON object yields an empty object.
QJsonObject JsonOf(const QVariant& value) { return QJsonDocument::fromJson(value.toByteArray()).object(); }

// The indices follow EventColumns. The optional details column sits right after them, at index
// EventColumns.size(), which is 19.
TJmaEvent EventFromRow(const QSqlQuery& query, bool details) {
  TJmaEvent event;
  event.EventId = query.value(0).toString();
  event.Status = query.value(1).toString();
  event.Withdrawn = query.value(2).toBool();
  event.OriginTime = query.value(3).toDouble();
  event.OriginTimeText = query.value(4).toString();
  event.Region = query.value(5).toString();
  event.RegionCode = query.value(6).toString();
  event.Latitude = OptionalOf(query.value(7));
  event.Longitude = OptionalOf(query.value(8));
  event.DepthKm = OptionalOf(query.value(9));
  event.Magnitude = OptionalOf(query.value(10));
  event.MagnitudeText = query.value(11).toString();
  event.MaxInt = query.value(12).toString();
  event.FirstReportTime = query.value(13).toDouble();
  event.LastReportTime = query.value(14).toDouble();
  event.LastTitle = query.value(15).toString();
  event.TsunamiLevel = LevelOf(query.value(16).toInt());
  // Categories are stored newline-joined. SkipEmptyParts turns the stored "" into an empty list
  // rather than a list holding one empty string.
  event.TsunamiCategories = query.value(17).toString().split(u'\n', Qt::SkipEmptyParts);
  event.TsunamiReportTime = query.value(18).toDouble();
  if (details) ReadJmaEventDetails(JsonOf(query.value(EventColumns.size())), event);
  return event;
}

// Must stay in the order of EventColumns, since the values bind positionally.
QList<QVariant> EventValues(const TJmaEvent& event) {
  return {event.EventId,
          event.Status,
          event.Withdrawn,
          event.OriginTime,
          event.OriginTimeText,
          event.Region,
          event.RegionCode,
          OptionalValue(event.Latitude),
          OptionalValue(event.Longitude),
          OptionalValue(event.DepthKm),
          OptionalValue(event.Magnitude),
          event.MagnitudeText,
          event.MaxInt,
          event.FirstReportTime,
          event.LastReportTime,
          event.LastTitle,
          static_cast<int>(event.TsunamiLevel),
          event.TsunamiCategories.join(u'\n'),
          event.TsunamiReportTime};
}

// "INSERT ... ON CONFLICT DO UPDATE" and not "INSERT OR REPLACE": a replace deletes the row first, and
// with it, through the foreign key, every document of the event.
QString UpsertEventStatement() {
  // Columns are EventColumns plus list_time and details, matching the values WriteEvent binds.
  // event_id is left out of the SET list; the others become, for example, "status =
  // excluded.status".
  const QStringList columns = EventColumns + QStringList{QStringLiteral("list_time"), QStringLiteral("details")};
  QStringList updates;
  for (const QString& column : columns.mid(1)) updates.append(column + QStringLiteral(" = excluded.") + column);
  return QStringLiteral("INSERT INTO events(%1) VALUES(%2) ON CONFLICT(event_id) DO UPDATE SET %3")
      .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','), updates.join(u','));
}

// The file and its WAL companions renamed together, so that the kept copy stays whole; empty when the
// file could not be moved.
QString KeepAside(const QString& fileName) {
  // The stamp comes from the program's adjusted clock, to the second.
  const QString stamped =
      fileName + QStringLiteral(".bad-") + FormatDateTime(QStringLiteral("yyyymmddhhnnss"), AdjustedNow());
  QString target = stamped;
  // A name already taken gets a suffix, "-2", then "-3", and so on, so an older kept copy is never
  // overwritten.
  for (int n = 2; QFile::exists(target); ++n) target = stamped + u'-' + QString::number(n);
  // If the database file itself cannot be renamed, nothing is moved.
  if (!QFile::rename(fileName, target)) return {};
  // A companion that cannot follow the file is deleted, so that none stays beside the fresh
  // database created under the old name.
  for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
    if (QFile::exists(fileName + suffix) && !QFile::rename(fileName + suffix, target + suffix))
      QFile::remove(fileName + suffix);
  return target;
}

}  // namespace

TJmaHistory::TJmaHistory(QString fileName) : FFileName(std::move(fileName)), FConnection(NewConnectionName()) {
  // A failed open does not throw: FOpen stays false and the public methods return empty until a
  // later EnsureOpen succeeds.
  EnsureOpen();
}

bool TJmaHistory::EnsureOpen() {
  // Once open, the connection is trusted until destruction; this method never reopens it.
  if (FOpen) return true;
  const QString method = QStringLiteral("TJmaHistory.Open");
  QString reason;
  TOpenResult result = Open(reason);
  // SQLite answers "locked" at once, without waiting, where waiting could deadlock (switching a file to WAL
  // while another connection reads it, for one): such an open is tried again within the busy time. One
  // that waited out the busy time is not.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(JmaHistoryBusyMs);
  while (result == TOpenResult::Busy && std::chrono::steady_clock::now() < deadline) {
    // The connection must be removed before Open adds one under the same name again.
    Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(JmaHistoryBusyMs / OpenAttempts));
    result = Open(reason);
  }
  // Only a damaged, foreign or newer file is kept aside, and it is reopened exactly once; a Failed
  // or still Busy result leaves the file where it is.
  if (result == TOpenResult::Unusable) {
    Close();
    const QString kept = KeepAside(FFileName);
    if (kept.isEmpty()) {
      AddErrorLog(method, QStringLiteral("%1 is unusable (%2) and cannot be moved aside").arg(FFileName, reason));
    } else {
      AddErrorLog(
          method,
          QStringLiteral("%1 is unusable (%2), kept aside as %3; a new history starts").arg(FFileName, reason, kept));
      result = Open(reason);
    }
  }
  // Busy after the deadline and Failed both end here closed, and the next call starts over.
  FOpen = result == TOpenResult::Opened;
  if (!FOpen) {
    Close();
    // Logged once until it opens: the callers try again at every poll.
    if (!FOpenFailing) AddErrorLog(method, QStringLiteral("%1 cannot be opened: %2").arg(FFileName, reason));
  }
  // Cleared on success, so a later failure is logged again.
  FOpenFailing = !FOpen;
  return FOpen;
}

TJmaHistory::~TJmaHistory() { Close(); }

TJmaHistory::TOpenResult TJmaHistory::Open(QString& reason) {
  // Expects no connection under FConnection; EnsureOpen closes one before each retry.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
  db.setDatabaseName(FFileName);
  // Statements wait up to the busy time for another connection's lock before failing with
  // SQLITE_BUSY.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(JmaHistoryBusyMs));
  if (!db.open()) {
    reason = db.lastError().text();
    return TOpenResult::Failed;
  }
  QSqlQuery query(db);
  // SQLite opens any file lazily: the first read tells whether it is a database at all. A file that is
  // only busy (another connection writing past the busy time) is sound and is never kept aside.
  const auto failure = [&] {
    reason = query.lastError().text();
    return IsBusy(query.lastError()) ? TOpenResult::Busy : TOpenResult::Unusable;
  };
  // quick_check answers a single row "ok" for a sound file. Otherwise its first row describes the
  // first problem, and that text becomes the reason.
  if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()) return failure();
  if (query.value(0).toString() != QStringLiteral("ok")) {
    reason = query.value(0).toString();
    return TOpenResult::Unusable;
  }
  // Nothing is written to a file of a newer version or of another program: it is kept aside as it came.
  // One read transaction sees the version and the tables of one moment, whoever creates them meanwhile.
  int version = 0;
  bool empty = false;
  // A failure inside this read transaction returns without COMMIT. The Close that follows every
  // non-Opened result discards it.
  if (!query.exec(QStringLiteral("BEGIN")) || !query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
    return failure();
  version = query.value(0).toInt();
  if (!query.exec(QStringLiteral("SELECT count(*) = 0 FROM sqlite_master")) || !query.next()) return failure();
  empty = query.value(0).toBool();
  query.exec(QStringLiteral("COMMIT"));
  // Version 0 with no tables is a new or empty file, which UpgradeJmaHistory then creates. Version
  // 0 with tables belongs to something else.
  if (version > JmaHistoryVersion() || (version == 0 && !empty)) {
    reason = version == 0
                 ? QStringLiteral("tables of another program")
                 : QStringLiteral("version %1 is newer than this program's %2").arg(version).arg(JmaHistoryVersion());
    return TOpenResult::Unusable;
  }
  // Foreign keys are a per-connection setting, so they are switched on at every open. The
  // documents that hang off an event depend on them.
  if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) ||
      !query.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
    return failure();
  // Releases the query's statement before the upgrade runs its own statements on the same
  // connection.
  query.finish();
  switch (UpgradeJmaHistory(db, reason)) {
    case TUpgradeResult::Current:
    case TUpgradeResult::Upgraded:
      return TOpenResult::Opened;
    case TUpgradeResult::Unusable:
      return TOpenResult::Unusable;
    case TUpgradeResult::Failed:
      break;
  }
  // A step that could not run met the other connection's write, most likely: tried again.
  return TOpenResult::Busy;
}

void TJmaHistory::Close() {
  {
    // The handle lives in its own scope so that it is destroyed before removeDatabase.
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    if (db.isValid()) db.close();
  }
  // Only once every query and handle of the connection is gone, as Qt asks.
  QSqlDatabase::removeDatabase(FConnection);
}

void TJmaHistory::NoteResult(bool& failing, const QString& method, bool ok) const {
  // Only a change of state logs. Starting from not failing, a failure logs FLastError and sets
  // failing; further failures stay silent; the next success logs that the file works again.
  if (ok == !failing) return;
  failing = !ok;
  if (failing)
    AddErrorLog(QStringLiteral("TJmaHistory.") + method, FFileName + QStringLiteral(": ") + FLastError);
  else
    AddLog(ltInfo, QStringLiteral("TJmaHistory.") + method, FFileName + QStringLiteral(" works again"));
}

template <class TBody>
bool TJmaHistory::InTransaction(const QString& method, TBody body) {
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  // IMMEDIATE takes the write lock at the start, so contention shows up here, within the busy
  // timeout, rather than halfway through the body.
  bool ok = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
  if (!ok) FLastError = query.lastError().text();
  // body reports failure by returning false. Its Run calls have already set FLastError.
  if (ok) ok = body();
  if (ok) {
    ok = query.exec(QStringLiteral("COMMIT"));
    if (!ok) FLastError = query.lastError().text();
  }
  // Any failure, whether at begin, in the body or at commit, rolls back, so no partial write
  // stays.
  if (!ok) query.exec(QStringLiteral("ROLLBACK"));
  NoteResult(FWriteFailing, method, ok);
  return ok;
}

QSqlQuery TJmaHistory::NewQuery() const {
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  query.setForwardOnly(true);
  return query;
}

// Values are bound even after a failed prepare, but exec runs only on a prepared statement.
// FLastError holds the latest failure only.
bool TJmaHistory::Run(QSqlQuery& query, const QString& sql, const QList<QVariant>& values) const {
  bool ok = query.prepare(sql);
  for (const QVariant& value : values) query.addBindValue(value);
  if (ok) ok = query.exec();
  if (!ok) FLastError = query.lastError().text();
  return ok;
}

bool TJmaHistory::WasFetched(const QString& url) const {
  // A closed or failing history answers false, so the caller treats the address as not yet
  // fetched.
  if (!FOpen) return false;
  QSqlQuery query = NewQuery();
  const bool ok = Run(query, QStringLiteral("SELECT 1 FROM fetched WHERE url = ?"), {url});
  NoteResult(FReadFailing, QStringLiteral("WasFetched"), ok);
  return ok && query.next();
}

void TJmaHistory::MarkFetched(const QString& url, bool parsed, TDateTime now) {
  InTransaction(QStringLiteral("MarkFetched"), [&] {
    QSqlQuery query = NewQuery();
    return Run(query,
               QStringLiteral("INSERT INTO fetched(url, fetched_at, ok) VALUES(?, ?, ?) "
                              "ON CONFLICT(url) DO UPDATE SET fetched_at = excluded.fetched_at, ok = excluded.ok"),
               {url, now, parsed}) &&
           Run(query, QStringLiteral("DELETE FROM fetched WHERE fetched_at < ?"), {now - JmaFetchedKeepDays});
  });
}

std::optional<TJmaEvent> TJmaHistory::Add(const TJmaDocument& doc, const QByteArray& raw) {
  if (!FOpen) return std::nullopt;
  // Such a document could not be grouped under an event, so it is refused before any transaction.
  if (doc.EventId.isEmpty() || doc.Type == TJmaType::Other) {
    AddErrorLog(QStringLiteral("TJmaHistory.Add"),
                QStringLiteral("a document without event id or known type is not kept: ") + doc.Url);
    return std::nullopt;
  }
  TJmaEvent event;
  const bool ok = InTransaction(QStringLiteral("Add"), [&] {
    QList<qint64> ids;
    QList<TJmaDocument> docs;
    if (!ReadDocuments(doc.EventId, ids, docs)) return false;
    // A document without a URL never matches, so every such document is stored anew.
    const bool known = !doc.Url.isEmpty() && std::any_of(docs.begin(), docs.end(),
                                                         [&](const TJmaDocument& kept) { return kept.Url == doc.Url; });
    if (!known) docs.append(doc);
    event = FoldJmaEvent(docs);
    // A document already kept returns the refolded event without writing anything.
    if (known) return true;
    const QList<qsizetype> current = JmaCurrentDocuments(docs);
    // The event row is written first because documents refer to events through the foreign key.
    // The new document is always last in docs, at index docs.size() - 1.
    return WriteEvent(event) && MarkCurrent(doc.EventId, ids, current) &&
           WriteDocument(doc, raw, current.contains(docs.size() - 1));
  });
  return ok ? std::optional<TJmaEvent>(event) : std::nullopt;
}

bool TJmaHistory::ReadDocuments(const QString& eventId, QList<qint64>& ids, QList<TJmaDocument>& docs) const {
  QSqlQuery query = NewQuery();
  // The order makes indices match between ids and docs. Results are appended to whatever the lists
  // already hold.
  if (!Run(query, QStringLiteral("SELECT id, record FROM documents WHERE event_id = ? ORDER BY report_time, sent, id"),
           {eventId}))
    return false;
  while (query.next()) {
    ids.append(query.value(0).toLongLong());
    docs.append(JmaDocumentFromJson(JsonOf(query.value(1))));
  }
  return true;
}

bool TJmaHistory::WriteEvent(const TJmaEvent& event) {
  QSqlQuery query = NewQuery();
  return Run(query, UpsertEventStatement(),
             EventValues(event) + QList<QVariant>{event.ListTime(), JsonText(JmaEventDetailsToJson(event))});
}

bool TJmaHistory::WriteDocument(const TJmaDocument& doc, const QByteArray& raw, bool current) {
  QSqlQuery query = NewQuery();
  return Run(query,
             QStringLiteral("INSERT INTO documents(url, event_id, type, serial, info_type, status, report_time, sent, "
                            "current, raw, record) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {doc.Url, doc.EventId, JmaTypeCode(doc.Type), doc.Serial, doc.InfoType, doc.Status, doc.ReportTime,
              doc.Sent, current, raw, JsonText(JmaDocumentToJson(doc))});
}

// ids are the kept documents' rows in the order ReadDocuments gave them; an index past them is the new one.
bool TJmaHistory::MarkCurrent(const QString& eventId, const QList<qint64>& ids, const QList<qsizetype>& current) {
  QSqlQuery query = NewQuery();
  // Clears every flag of the event and then sets the current ones. With 3 kept rows and current
  // {1, 3}, only ids[1] is set here; index 3 is the new document, whose flag WriteDocument writes.
  if (!Run(query, QStringLiteral("UPDATE documents SET current = 0 WHERE event_id = ? AND current <> 0"), {eventId}))
    return false;
  for (qsizetype index : current)
    if (index < ids.size() &&
        !Run(query, QStringLiteral("UPDATE documents SET current = 1 WHERE id = ?"), {ids[index]}))
      return false;
  return true;
}

QList<TJmaEvent> TJmaHistory::QueryEvents(const QString& where, const QList<QVariant>& values, bool details, int limit,
                                          const QString& method) const {
  QList<TJmaEvent> events;
  // A limit of 0 or less returns nothing without touching the database.
  if (!FOpen || limit <= 0) return events;
  QStringList columns = EventColumns;
  if (details) columns.append(QStringLiteral("details"));
  QSqlQuery query = NewQuery();
  const bool ok = Run(query,
                      QStringLiteral("SELECT %1 FROM events %2 ORDER BY list_time DESC, event_id DESC LIMIT %3")
                          .arg(columns.join(u','), where)
                          .arg(limit),
                      values);
  NoteResult(FReadFailing, method, ok);
  while (ok && query.next()) events.append(EventFromRow(query, details));
  return events;
}

// Summaries only: the details JSON is neither read nor parsed.
QList<TJmaEvent> TJmaHistory::Events(int limit) const {
  return QueryEvents({}, {}, false, limit, QStringLiteral("Events"));
}

std::optional<TJmaEvent> TJmaHistory::Event(const QString& eventId) const {
  // Details are included, so the intensity, tsunami items and comments come back too.
  const QList<TJmaEvent> events =
      QueryEvents(QStringLiteral("WHERE event_id = ?"), {eventId}, true, 1, QStringLiteral("Event"));
  return events.isEmpty() ? std::nullopt : std::optional<TJmaEvent>(events.first());
}

QList<TJmaDocument> TJmaHistory::Documents(const QString& eventId) const {
  QList<qint64> ids;
  QList<TJmaDocument> docs;
  if (!FOpen) return docs;
  const bool ok = ReadDocuments(eventId, ids, docs);
  NoteResult(FReadFailing, QStringLiteral("Documents"), ok);
  // A failed read returns nothing rather than the documents read before the failure.
  return ok ? docs : QList<TJmaDocument>();
}

void TJmaHistory::Prune(int maxEvents) {
  // Keeps the maxEvents events with the latest list time; a negative count is treated as 0, which
  // deletes every event.
  InTransaction(QStringLiteral("Prune"), [&] {
    QSqlQuery query = NewQuery();
    return Run(query,
               QStringLiteral("DELETE FROM events WHERE event_id NOT IN "
                              "(SELECT event_id FROM events ORDER BY list_time DESC, event_id DESC LIMIT ?)"),
               {std::max(maxEvents, 0)});
  });
}

TJmaTsunamiState TJmaHistory::Tsunami(TDateTime now) const {
  // Unlimited, and with details, because the tsunami items are needed. Only events that are not
  // withdrawn, at Advisory or above, and with a tsunami report within JmaTsunamiExpiryDays of now
  // are candidates. JmaTsunamiInForce makes the final choice.
  const QList<TJmaEvent> events =
      QueryEvents(QStringLiteral("WHERE withdrawn = 0 AND tsunami_level >= ? AND tsunami_report_time >= ?"),
                  {static_cast<int>(TJmaTsunamiLevel::Advisory), now - JmaTsunamiExpiryDays}, true,
                  std::numeric_limits<int>::max(), QStringLiteral("Tsunami"));
  return JmaTsunamiInForce(events, now);
}
