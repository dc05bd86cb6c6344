#pragma once
// The history of JMA's earthquake and tsunami information in one SQLite file: every document fetched,
// and each event's summary as its documents now tell it, kept across restarts.
//
// A connection belongs to the thread that made it (Qt SQL's rule), so each thread makes its own
// instance on the same file: the polling thread writes, the window reads. The file is in WAL mode, so
// reading never waits for a write. An instance is used by one thread only and shares nothing else.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "JmaEvent.h"
#include "JmaRecords.h"
#include "JmaTsunamiState.h"
#include "Types.h"

class QSqlQuery;

// How long the file waits for another connection's write before it gives up.
inline constexpr int JmaHistoryBusyMs = 2000;
// Fetched addresses older than this are forgotten: the feed lists no document that long.
inline constexpr TDateTime JmaFetchedKeepDays = 14;

class TJmaHistory {
 public:
  // Opens the file or creates it. A file that is no database of ours (not SQLite, damaged, or written by a
  // newer version of the program) is renamed to "<file>.bad-<yyyymmddhhnnss>", logged, and a new one is
  // started; a file busy beyond the busy time stays as it is, unopened until EnsureOpen succeeds. Never
  // throws.
  explicit TJmaHistory(QString fileName);
  ~TJmaHistory();
  TJmaHistory(const TJmaHistory&) = delete;
  TJmaHistory& operator=(const TJmaHistory&) = delete;

  bool IsOpen() const { return FOpen; }
  // Opens a history that could not be opened before (the file was busy): true once it is open.
  bool EnsureOpen();
  const QString& FileName() const { return FFileName; }

  bool WasFetched(const QString& url) const;
  // Each document is fetched once, even one that could not be read (parsed false).
  void MarkFetched(const QString& url, bool parsed, TDateTime now);
  // Keeps the document and its event's new summary in one transaction and returns the event as it now
  // stands; a document already kept (same address) changes nothing. Empty when the document has no
  // event id or type, or the write failed.
  std::optional<TJmaEvent> Add(const TJmaDocument& doc, const QByteArray& raw);

  // The newest events first (by origin, or first report while the origin is unknown), without details.
  QList<TJmaEvent> Events(int limit) const;
  // One event with its details.
  std::optional<TJmaEvent> Event(const QString& eventId) const;
  // The event's documents in the order of their report times.
  QList<TJmaDocument> Documents(const QString& eventId) const;
  // Keeps the newest maxEvents events and their documents.
  void Prune(int maxEvents);
  TJmaTsunamiState Tsunami(TDateTime now) const;

 private:
  enum class TOpenResult { Opened, Busy, Unusable, Failed };
  TOpenResult Open(QString& reason);
  void Close();
  // Runs body (false on failure) between BEGIN IMMEDIATE and COMMIT, or rolls back.
  QSqlQuery NewQuery() const;
  // Runs the statement with the values bound in order; a failure's text is kept for the log.
  bool Run(QSqlQuery& query, const QString& sql, const QList<QVariant>& values = {}) const;
  template <class TBody>
  bool InTransaction(const QString& method, TBody body);
  QList<TJmaEvent> QueryEvents(const QString& where, const QList<QVariant>& values, bool details, int limit,
                               const QString& method) const;
  bool ReadDocuments(const QString& eventId, QList<qint64>& ids, QList<TJmaDocument>& docs) const;
  bool WriteEvent(const TJmaEvent& event);
  bool WriteDocument(const TJmaDocument& doc, const QByteArray& raw, bool current);
  bool MarkCurrent(const QString& eventId, const QList<qint64>& ids, const QList<qsizetype>& current);
  // A failure is logged when it starts and when it ends, not at every call while it lasts.
  void NoteResult(bool& failing, const QString& method, bool ok) const;

  QString FFileName;
  QString FConnection;
  bool FOpen = false;
  bool FOpenFailing = false;
  mutable QString FLastError;
  mutable bool FReadFailing = false;
  bool FWriteFailing = false;
};
