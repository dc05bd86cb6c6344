#pragma once
// The process-wide log: any thread queues records, the main loop writes them, one line each,
// to one of seven files in AppFolder. Logging never fails its caller; a line that cannot be
// queued or written is lost.

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <exception>

#include "ThreadQueue.h"
#include "Types.h"

enum TLogType : std::uint8_t { ltError, ltInfo, ltEEW, ltNetError, ltAlert, ltNTP, ltDebug };
inline constexpr int LogTypeCount = 7;

extern const std::array<const char*, LogTypeCount> LogFileName;

struct TLogRec {
  TDateTime DateTime = 0;
  TLogType LogType = ltError;
  QString Message1;
  QString Message2;
};

using TLogQueue = TThreadQueue<TLogRec>;

// Null before CreateLogQueue and after FreeLogQueue; AddLog then writes directly.
extern std::atomic<TLogQueue*> LogQueue;
void CreateLogQueue();
// Frees the queue and every record still in it, unwritten.
void FreeLogQueue();

void AddLog(TLogType logType, const QString& message1, const QString& message2);
void AddErrorLog(const QString& method, const QString& message);
// The exception's message as the second text.
void AddErrorLog(const QString& method, const std::exception& error);
void WriteLogRec(const TLogRec* rec);
void WriteLogDirect(TLogType logType, const QString& text);
// Pops and writes every queued record (the main loop's step).
void WriteQueuedLogs();

// "yyyy/mm/dd hh:nn:ss-" of the time.
QString LogStamp(TDateTime t);
