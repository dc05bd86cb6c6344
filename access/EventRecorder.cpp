/*
 * Keeps the last minute of service bodies in a ring and, once a warning report or a manual request
 * opens a recording, hands each queued file to a writer thread. Offer feeds the ring, and Open
 * first queues everything the ring holds. The warning calls and the manual request decide how long
 * a recording runs. A single mutex guards the ring, the recording and the lock state, while the
 * enabled flag is also read without it as a quick test. Free functions reach one process-wide
 * instance through an atomic pointer and do nothing while it is null.
 */
#include "EventRecorder.h"

#include <QDir>
#include <QUrl>
#include <algorithm>

#include "AccessGlobals.h"
#include "DateTime.h"
#include "Folders.h"
#include "Guarded.h"
#include "Log.h"
#include "TimeShift.h"

namespace {

// Settings give the budget in MB, and the writer takes bytes: a budget of 512 becomes 536870912.
constexpr std::int64_t BytesPerMB = 1024 * 1024;

// Drops the milliseconds before converting, so 12:00:05.730 and 12:00:05.000 give the same key;
// the ring and every deadline compare these whole-second values.
std::int64_t SecondMs(TDateTime t) { return DateTimeToMilliseconds(RecodeMilliSecond(t, 0)); }

// Swapped atomically by CreateEventRecorder and FreeEventRecorder; every forwarding function loads
// it once and uses that pointer.
std::atomic<TEventRecorder*> Recorder{nullptr};
// Read only when a recording opens, so changing it leaves a recording in progress unmarked or
// marked as it was.
std::atomic<bool> RecordingsSimulated{false};

}  // namespace

// The lock file is only named here; Open takes it when the first recording starts.
TEventRecorder::TEventRecorder(const QString& captureFolder, const TRecorderSettings& settings)
    : FFolderLock(captureFolder + QStringLiteral("/.recorder.lock")),
      FEnabled(settings.Enabled),
      FWriter(captureFolder, settings.BudgetMB * BytesPerMB) {
  FWriter.Start();
}

TEventRecorder::~TEventRecorder() = default;

// The budget changes even when the recorder stays off. Once another monitor holds the folder,
// FAnotherRecords keeps FEnabled false whatever the settings say.
void TEventRecorder::Configure(const TRecorderSettings& settings) {
  FWriter.SetBudget(settings.BudgetMB * BytesPerMB);
  std::lock_guard lock(FLock);
  FEnabled = settings.Enabled && !FAnotherRecords;
  if (FEnabled.load()) return;
  FRing.clear();
  FRecording.reset();
}

// The flag is tested without the mutex, so every caller tests it again under FLock, because
// Configure may switch the recorder off in between. While replaying, the ring is kept, and only
// the recording is closed.
bool TEventRecorder::Listening() {
  if (!FEnabled.load()) return false;
  if (RequestTimeline.load() == 0) return true;
  // Its warning cannot be followed through a replay; a warning still in force afterwards opens the
  // recording again, in the same folder.
  std::lock_guard lock(FLock);
  FRecording.reset();
  return false;
}

void TEventRecorder::Offer(TDateTime second, const QString& url, const QByteArray& body) {
  if (!Listening()) return;
  QString path = SafeRelativePath(QUrl(url).path());
  if (path.isEmpty()) return;
  // The body is copied once into an immutable shared buffer, which the ring entry and every queued
  // file then share.
  TRingEntry entry{SecondMs(second), std::move(path),
                   std::make_shared<const QByteArray>(body.constData(), body.size())};
  std::lock_guard lock(FLock);
  if (!FEnabled.load()) return;
  // FNewestMs only grows, so a late second cannot pull the window back. With the newest at 100000
  // ms, entries at 40000 ms or older go, which leaves 41000..100000: sixty seconds.
  FNewestMs = std::max(FNewestMs, entry.SecondMs);
  while (!FRing.empty() && FRing.front().SecondMs <= FNewestMs - RecorderRingSeconds * 1000) FRing.pop_front();
  FRing.push_back(std::move(entry));
  if (!FRecording) return;
  // The first second past UntilMs with no warning in force closes the recording, and that second
  // is kept only in the ring.
  if (!FRecording->WarningActive && FRing.back().SecondMs > FRecording->UntilMs) {
    FRecording.reset();
    return;
  }
  Queue(FRing.back());
}

void TEventRecorder::WarningReport(const QString& reportId) {
  if (!Listening()) return;
  std::lock_guard lock(FLock);
  if (!FEnabled.load()) return;
  // A report arriving during a recording keeps its folder and sets WarningActive again, which
  // cancels any tail that WarningEnded had set.
  if (!FRecording && !Open(SafeFileName(reportId))) return;
  FRecording->WarningActive = true;
}

void TEventRecorder::WarningEnded(TDateTime second) {
  std::lock_guard lock(FLock);
  if (!FRecording || !FRecording->WarningActive) return;
  FRecording->WarningActive = false;
  // A warning ending at 12:00:10 records through 12:01:10, unless a manual request already reaches
  // further.
  FRecording->UntilMs = std::max(FRecording->UntilMs, SecondMs(second) + RecorderTailSeconds * 1000);
}

bool TEventRecorder::RecordNextMinutes(int minutes) {
  if (!Listening()) return false;
  std::lock_guard lock(FLock);
  if (!FEnabled.load()) return false;
  // Counts from the newest second offered, or from the service clock when nothing has arrived yet.
  // With five minutes from 12:00:00, UntilMs becomes 12:05:00.
  const std::int64_t from = FNewestMs > 0 ? FNewestMs : SecondMs(ServiceNow());
  if (!FRecording && !Open(QStringLiteral("Manual-") +
                           FormatDateTime(QStringLiteral("yyyymmdd-hhnnss"), MillisecondsToDateTime(from))))
    return false;
  FRecording->UntilMs = std::max(FRecording->UntilMs, from + std::int64_t{minutes} * 60'000);
  return true;
}

QString TEventRecorder::RecordingName() const {
  std::lock_guard lock(FLock);
  return FRecording ? DetachedCopy(FRecording->Name) : QString();
}

bool TEventRecorder::Open(const QString& name) {
  // A lock left by a monitor that crashed is found stale (its process is gone) and taken over. A folder
  // that cannot be written is no other monitor's: the recording's own errors say what fails.
  const QString folder = FFolderLock.fileName().section(u'/', 0, -2);
  // The lock is tried only once, without waiting. Only a lock held by another process stops
  // recording; a failed mkpath or any other lock error lets the recording open anyway.
  if (!FFolderLock.isLocked() && QDir().mkpath(folder) && !FFolderLock.tryLock(0) &&
      FFolderLock.error() == QLockFile::LockFailedError) {
    AddErrorLog(QStringLiteral("TEventRecorder"),
                QStringLiteral("another monitor records into %1: this one records nothing").arg(folder));
    // This is permanent: Configure can no longer enable the recorder.
    FAnotherRecords = true;
    FEnabled = false;
    FRing.clear();
    return false;
  }
  // Serials start at 1 and grow with each recording, even when two recordings share a name.
  FRecording = TRecording{++FRecordings, name};
  // The marker is queued before the ring's files, with second 0.
  if (RecordingsSimulated.load())
    Queue({0, SimulatedRecordingMarker,
           std::make_shared<const QByteArray>(QByteArrayLiteral(
               "Recorded from the built-in simulator of Trevlin Mobile, not from real observations.\n"))});
  for (const TRingEntry& entry : FRing) Queue(entry);
  return true;
}

// Needs FRecording to be set. Past 64 MB waiting for the disk, files are dropped, and
// QueueFullLogged limits the log to one line per recording.
void TEventRecorder::Queue(const TRingEntry& entry) {
  if (FWriter.QueuedBytes() > RecorderMaxQueuedBytes) {
    if (!FRecording->QueueFullLogged)
      AddErrorLog(QStringLiteral("TEventRecorder.Offer"),
                  QStringLiteral("the disk falls behind; files of %1 are not recorded").arg(FRecording->Name));
    FRecording->QueueFullLogged = true;
    return;
  }
  auto file = std::make_unique<TRecordFile>();
  file->Event = FRecording->Serial;
  // Copies that share no text with ours: the writer frees them on its own thread.
  file->EventName = DetachedCopy(FRecording->Name);
  file->Path = DetachedCopy(entry.Path);
  file->Body = entry.Body;
  FWriter.Write(std::move(file));
}

void SetRecordingsSimulated(bool simulated) { RecordingsSimulated = simulated; }

void CreateEventRecorder(const QString& captureFolder) {
  // The new recorder starts off until ConfigureEventRecorder; the previous one is deleted only
  // after the swap.
  delete Recorder.exchange(new TEventRecorder(captureFolder, TRecorderSettings{false}));
}

void FreeEventRecorder() { delete Recorder.exchange(nullptr); }

void ConfigureEventRecorder(const TRecorderSettings& settings) {
  if (TEventRecorder* recorder = Recorder.load()) recorder->Configure(settings);
}

void OfferToEventRecorder(TDateTime second, const QString& url, const QByteArray& body) {
  if (TEventRecorder* recorder = Recorder.load()) recorder->Offer(second, url, body);
}

void RecordWarningReport(const QString& reportId) {
  if (TEventRecorder* recorder = Recorder.load()) recorder->WarningReport(reportId);
}

void RecordWarningEnd(TDateTime second) {
  if (TEventRecorder* recorder = Recorder.load()) recorder->WarningEnded(second);
}

bool RecordNextMinutes() {
  TEventRecorder* recorder = Recorder.load();
  return recorder && recorder->RecordNextMinutes();
}

QString EventRecordingName() {
  TEventRecorder* recorder = Recorder.load();
  return recorder ? recorder->RecordingName() : QString();
}
