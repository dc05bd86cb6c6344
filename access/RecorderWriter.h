#pragma once
// The event recorder's disk work on a thread of its own, so that neither the download workers nor the
// window ever wait for the disk: files are queued here and written one by one, within the disk budget.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "RecordedEvents.h"
#include "Thread.h"
#include "ThreadQueue.h"

struct TRecordFile {
  std::uint64_t Event = 0;  // the recording it belongs to, counted from 1
  QString EventName;        // that recording's folder below Capture: a safe file name
  QString Path;             // below the recording's service folder: a safe relative path
  std::shared_ptr<const QByteArray> Body;
};

class TRecorderWriter : public TThread {
 public:
  TRecorderWriter(const QString& captureFolder, std::int64_t budgetBytes);
  // Writes whatever is still queued (also what came after the thread ended), then returns.
  ~TRecorderWriter() override;

  void SetBudget(std::int64_t bytes) { FBudget = bytes; }
  void Write(std::unique_ptr<TRecordFile> file);
  // The bytes queued and not written yet.
  std::int64_t QueuedBytes() const { return FQueuedBytes.load(); }

 protected:
  void Execute() override;

 private:
  void WriteQueued(const TRecordFile& file);
  void BeginEvent(const TRecordFile& file);
  // Deletes the oldest other recordings until growth fits the budget; false when it cannot.
  bool MakeRoom(std::int64_t growth);
  // One log line per recording, whatever goes wrong how often: the monitor goes on either way.
  void FailOnce(const QString& text);

  const QString FCaptureFolder;
  std::atomic<std::int64_t> FBudget;
  std::atomic<std::int64_t> FQueuedBytes{0};
  TThreadQueue<TRecordFile> FQueue;
  // Written by the writer thread only (and by the destructor after it has ended).
  std::uint64_t FEvent = 0;
  QString FEventName;
  bool FFailureLogged = false;
  std::vector<TRecordedEvent> FOthers;  // the recordings on disk but the current one
  std::int64_t FTotalBytes = 0;         // all recordings, the current one included
};
