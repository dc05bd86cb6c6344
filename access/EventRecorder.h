#pragma once
// The event recorder: every body the download workers receive from the monitor service passes here
// (the real-time images, the EEW documents, the P/S-wave and estimated-intensity images). The last 60
// seconds stay in memory; when a warning starts, they are written, with everything that follows until
// 60 s after the warning has ended, to Capture/<safe report id>/service/<the service's own path>, so
// that the folder can be played again like the service. The disk work runs on a writer thread; a
// budget deletes the oldest recordings first. Only live seconds are recorded: what a replay plays is on
// disk or on the service already.
//
// The EEW thread tells the recorder when a warning starts and ends: it decides that for the window
// anyway (new report, no-data answer 30 s after the last), so the recording follows the warning the
// user saw, with no second reading of the documents.

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "RecorderWriter.h"
#include "Settings.h"
#include "Types.h"

inline constexpr int RecorderRingSeconds = 60;
inline constexpr int RecorderTailSeconds = 60;
inline constexpr int RecordOnDemandMinutes = 5;
// Files waiting for the disk beyond this are not recorded (logged once per recording).
inline constexpr std::int64_t RecorderMaxQueuedBytes = 64 * 1024 * 1024;

class TEventRecorder {
 public:
  // Its first recording takes the capture folder's lock, kept to the end: two monitors of one folder set
  // (a window and a headless run) never write one recording; the second records nothing and says so.
  TEventRecorder(const QString& captureFolder, const TRecorderSettings& settings);
  // Writes what is queued, then ends the writer.
  ~TEventRecorder();

  // Switched off, the memory and the recording in progress are dropped.
  void Configure(const TRecorderSettings& settings);

  // A body the worker received for the monitor second, from the URL (its path names the file; the
  // query is not part of it). Takes a copy; never waits for the disk.
  void Offer(TDateTime second, const QString& url, const QByteArray& body);
  // A report shown as new: starts a recording named by the report id, or keeps the one in progress going.
  void WarningReport(const QString& reportId);
  // The warning ended at the response's second: the recording goes on for 60 s more.
  void WarningEnded(TDateTime second);
  // Records the last minute and the next minutes (a recording in progress is made long enough); false
  // when the recorder is off or the program replays.
  bool RecordNextMinutes(int minutes = RecordOnDemandMinutes);

  // The folder below Capture of the recording in progress; empty when there is none.
  QString RecordingName() const;

 private:
  struct TRingEntry {
    std::int64_t SecondMs = 0;
    QString Path;
    std::shared_ptr<const QByteArray> Body;
  };
  struct TRecording {
    std::uint64_t Serial = 0;
    QString Name;
    bool WarningActive = false;
    std::int64_t UntilMs = 0;  // with no warning in force, the last second recorded
    bool QueueFullLogged = false;
  };

  // Enabled and live; replaying closes the recording in progress.
  bool Listening();
  // Opens a recording (with the lock held) and queues the memory's files for it; false, with the recorder
  // off for good, when another monitor records into the capture folder.
  bool Open(const QString& name);
  void Queue(const TRingEntry& entry);

  QLockFile FFolderLock;
  bool FAnotherRecords = false;  // guarded by FLock
  std::atomic<bool> FEnabled;
  mutable std::mutex FLock;
  std::deque<TRingEntry> FRing;
  std::int64_t FNewestMs = 0;
  std::optional<TRecording> FRecording;
  std::uint64_t FRecordings = 0;
  // Last: it is stopped first, while the rest still exists.
  TRecorderWriter FWriter;
};

// The process-wide recorder: made by InitNow (off until configured) and freed by FinalNow after the
// workers; every call below does nothing without it.
void CreateEventRecorder(const QString& captureFolder);
void FreeEventRecorder();
void ConfigureEventRecorder(const TRecorderSettings& settings);
void OfferToEventRecorder(TDateTime second, const QString& url, const QByteArray& body);
void RecordWarningReport(const QString& reportId);
void RecordWarningEnd(TDateTime second);
// The monitor service is the built-in simulator: every recording opened from now on is marked as the
// simulator's (see SimulatedRecordingMarker), whichever recorder makes it.
void SetRecordingsSimulated(bool simulated);
// The menu's "record the next 5 minutes": false when nothing will be recorded.
bool RecordNextMinutes();
// The folder below Capture being recorded into, for the window to show; empty when none.
QString EventRecordingName();
