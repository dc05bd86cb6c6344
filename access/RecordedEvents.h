#pragma once
// The recordings on disk: every Capture/<name>/service tree is one. The rest of a Capture folder (the
// window's screenshots, the debug pictures) is no part of a recording and is never deleted here.

#include <QString>
#include <cstdint>
#include <vector>

inline const QString RecordedServiceFolder = QStringLiteral("service");
// A file in a recording's service folder whose presence says the recording is of the built-in simulator:
// played again, it carries the simulation's mark as it did when it was received. No path of the service
// has this name.
inline const QString SimulatedRecordingMarker = QStringLiteral("SIMULATED.txt");

struct TRecordedEvent {
  QString Name;                    // the folder below Capture
  std::int64_t Bytes = 0;          // the files of its service tree
  std::int64_t LastWrittenMs = 0;  // its newest file's modification time, milliseconds since 1970
};

// Whether the folder (a recording's or its service folder) holds a recording of the simulator.
bool IsSimulatedRecording(const QString& folder);

// Every recording below the capture folder, in no particular order.
std::vector<TRecordedEvent> ScanRecordedEvents(const QString& captureFolder);
// Deletes the recording's service tree, then its folder when nothing else is left in it; false when
// something could not be deleted.
bool DeleteRecordedEvent(const QString& captureFolder, const QString& name);
