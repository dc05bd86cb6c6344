/*
 * Lists and deletes the recordings below the capture folder. A recording is any subfolder holding
 * a service folder, sized and dated by walking every file beneath it, hidden ones included.
 */
#include "RecordedEvents.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

std::vector<TRecordedEvent> ScanRecordedEvents(const QString& captureFolder) {
  std::vector<TRecordedEvent> events;
  const QDir capture(captureFolder);
  // Symbolic links are skipped, so a link inside Capture is not listed as a recording.
  for (const QString& name : capture.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    const QString service = capture.filePath(name) + u'/' + RecordedServiceFolder;
    if (!QFileInfo(service).isDir()) continue;
    TRecordedEvent event{name};
    QDirIterator files(service, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      files.next();
      const QFileInfo file = files.fileInfo();
      event.Bytes += file.size();
      // A service folder with no files keeps Bytes and LastWrittenMs at 0.
      event.LastWrittenMs = std::max<std::int64_t>(event.LastWrittenMs, file.lastModified().toMSecsSinceEpoch());
    }
    events.push_back(event);
  }
  return events;
}

bool IsSimulatedRecording(const QString& folder) {
  const QDir given(folder);
  return QFileInfo(given.filePath(SimulatedRecordingMarker)).isFile() ||
         QFileInfo(given.filePath(RecordedServiceFolder + u'/' + SimulatedRecordingMarker)).isFile();
}

bool DeleteRecordedEvent(const QString& captureFolder, const QString& name) {
  QDir event(captureFolder + u'/' + name);
  // The service tree goes first; if it cannot be removed, the event folder is left untouched.
  if (!QDir(event.filePath(RecordedServiceFolder)).removeRecursively()) return false;
  // Only an empty folder goes: the window's screenshots of the warning stay.
  if (event.isEmpty()) QDir(captureFolder).rmdir(name);
  // True even when the event folder remains because other files are still in it.
  return true;
}
