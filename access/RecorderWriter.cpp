#include "RecorderWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "Log.h"

namespace {
const QString WriteName = QStringLiteral("TEventRecorder.Write");
}  // namespace

TRecorderWriter::TRecorderWriter(const QString& captureFolder, std::int64_t budgetBytes)
    : FCaptureFolder(captureFolder), FBudget(budgetBytes) {}

TRecorderWriter::~TRecorderWriter() {
  Terminate();
  WaitFor();
  // The thread has ended (or never ran): a recording must not lose its last files, and the queue
  // holds at most a few minutes of them.
  while (std::unique_ptr<TRecordFile> file = FQueue.Pop()) WriteQueued(*file);
}

void TRecorderWriter::Write(std::unique_ptr<TRecordFile> file) {
  if (!file || !file->Body) return;
  FQueuedBytes += file->Body->size();
  FQueue.Push(std::move(file));
}

void TRecorderWriter::Execute() {
  while (!ShouldStop()) {
    if (std::unique_ptr<TRecordFile> file = FQueue.Pop())
      WriteQueued(*file);
    else
      Pause(&FQueue);
  }
}

void TRecorderWriter::WriteQueued(const TRecordFile& file) {
  const std::int64_t size = file.Body->size();
  if (file.Event != FEvent) BeginEvent(file);
  const QString target = FCaptureFolder + u'/' + file.EventName + u'/' + RecordedServiceFolder + u'/' + file.Path;
  // The same second's file again (a recording opened anew under the same id) only counts its growth.
  const std::int64_t growth = size - QFileInfo(target).size();
  if (!MakeRoom(growth)) {
    FailOnce(QStringLiteral("the recordings' budget of %1 MB is used up; %2 is not written")
                 .arg(FBudget.load() / (1024 * 1024))
                 .arg(target));
  } else {
    // Written aside and renamed into place: a full disk never leaves half a file, nor harms the old one.
    QSaveFile out(target);
    if (QDir().mkpath(QFileInfo(target).path()) && out.open(QIODevice::WriteOnly) && out.write(*file.Body) == size &&
        out.commit())
      FTotalBytes += growth;
    else
      FailOnce(QStringLiteral("cannot write ") + target);
  }
  FQueuedBytes -= size;
}

void TRecorderWriter::BeginEvent(const TRecordFile& file) {
  FEvent = file.Event;
  FEventName = file.EventName;
  FFailureLogged = false;
  FOthers = ScanRecordedEvents(FCaptureFolder);
  FTotalBytes = 0;
  for (const TRecordedEvent& event : FOthers) FTotalBytes += event.Bytes;
  std::erase_if(FOthers, [&](const TRecordedEvent& event) { return event.Name == FEventName; });
}

bool TRecorderWriter::MakeRoom(std::int64_t growth) {
  while (FTotalBytes + growth > FBudget.load()) {
    const auto oldest = std::min_element(
        FOthers.begin(), FOthers.end(), [](const auto& a, const auto& b) { return a.LastWrittenMs < b.LastWrittenMs; });
    if (oldest == FOthers.end()) return false;
    if (DeleteRecordedEvent(FCaptureFolder, oldest->Name)) {
      AddLog(ltInfo, WriteName, QStringLiteral("recording %1 deleted to keep within the budget").arg(oldest->Name));
      FTotalBytes -= oldest->Bytes;
    } else {
      FailOnce(QStringLiteral("cannot delete the old recording ") + oldest->Name);
    }
    FOthers.erase(oldest);
  }
  return true;
}

void TRecorderWriter::FailOnce(const QString& text) {
  if (FFailureLogged) return;
  FFailureLogged = true;
  AddErrorLog(WriteName, text);
}
