/*
 * Log records are written one per line to a per-type file in AppFolder. A call from any thread
 * either queues a timestamped TLogRec for WriteQueuedLogs to drain, or writes straight to the file
 * when no queue exists or the process is terminating. Both paths build the line as a stamp, then
 * the texts with their line breaks turned to spaces, then CR LF. Each write opens the type's file
 * for appending and closes it again. Every exception is swallowed.
 */
#include "Log.h"

#include <QFile>

#include "Clock.h"
#include "DateTime.h"
#include "Folders.h"
#include "Globals.h"

// Indexed by TLogType, so its order must match the enumeration's.
const std::array<const char*, LogTypeCount> LogFileName = {"Error.log", "Info.log", "EEW.log",  "NetError.log",
                                                           "Alert.log", "NTP.log",  "Debug.log"};

std::atomic<TLogQueue*> LogQueue{nullptr};

namespace {

// The enumeration's type is unsigned, so only the upper bound needs a check.
bool ValidLogType(TLogType t) { return static_cast<int>(t) < LogTypeCount; }

// A record is one line: a line break inside a message must not forge a line of its own.
QString OneLine(QString text) {
  // Besides CR and LF this also replaces the Unicode line and paragraph separators and NEL, each
  // with a space.
  for (QChar& c : text)
    if (c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x85)) c = u' ';
  return text;
}

void AppendLine(TLogType logType, const QString& line) {
  const QString folder = AppFolder();
  // Without a folder the line is dropped silently.
  if (folder.isEmpty()) return;
  QFile file(folder + u'/' + QLatin1String(LogFileName[logType]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write(line.toUtf8());
}

}  // namespace

void CreateLogQueue() {
  // A second call keeps the existing queue.
  if (!LogQueue.load()) LogQueue.store(new TLogQueue);
}

// Exchanging to null first makes later AddLog calls take the direct path rather than use a freed
// queue.
void FreeLogQueue() { delete LogQueue.exchange(nullptr); }

QString LogStamp(TDateTime t) { return FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss-"), t); }

void AddLog(TLogType logType, const QString& message1, const QString& message2) {
  try {
    TLogQueue* queue = LogQueue.load();
    if (Terminating.load() || !queue) {
      // Unlike a queued record, this joins the texts with '-' and keeps the joiner even when the
      // second text is empty.
      WriteLogDirect(logType, message1 + u'-' + message2);
      return;
    }
    auto rec = std::make_unique<TLogRec>();
    // The stamp is taken when the record is queued, not when it is written.
    rec->DateTime = AdjustedNow();
    rec->LogType = logType;
    rec->Message1 = message1;
    rec->Message2 = message2;
    PushQueue(queue, std::move(rec));
  } catch (...) {
  }
}

void AddErrorLog(const QString& method, const QString& message) { AddLog(ltError, method, message); }

void AddErrorLog(const QString& method, const std::exception& error) {
  AddErrorLog(method, QString::fromUtf8(error.what()));
}

void WriteLogRec(const TLogRec* rec) {
  if (!rec) return;
  try {
    // A record without a time is stamped with the time of writing.
    const TDateTime t = rec->DateTime != 0 ? rec->DateTime : AdjustedNow();
    if (!ValidLogType(rec->LogType)) return;
    QString line = LogStamp(t) + OneLine(rec->Message1);
    if (!rec->Message2.isEmpty()) line += u':' + OneLine(rec->Message2);
    AppendLine(rec->LogType, line + QStringLiteral("\r\n"));
  } catch (...) {
  }
}

void WriteLogDirect(TLogType logType, const QString& text) {
  if (text.isEmpty() || !ValidLogType(logType)) return;
  try {
    AppendLine(logType, LogStamp(AdjustedNow()) + OneLine(text) + QStringLiteral("\r\n"));
  } catch (...) {
  }
}

// Stops at the first pop that yields no record.
void WriteQueuedLogs() {
  while (std::unique_ptr<TLogRec> rec = PopQueue(LogQueue.load())) WriteLogRec(rec.get());
}
