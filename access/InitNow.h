#pragma once
// Start and stop of the shared acquisition machinery: the log queue, the grid, the colour cells, the
// request and response queues, the event recorder (off until ConfigureEventRecorder), the eight
// download workers, the NTP thread and the travel-time table.
// The polling threads are started after InitNow and must be freed before FinalNow.

#include <array>
#include <memory>

#include "HTTPAccess.h"
#include "NTPClient.h"
#include "TrevlinView.h"

extern std::array<std::unique_ptr<THTTPAccess>, HTTPWorkerCount> HTTPWorkers;
extern std::unique_ptr<TNTPClient> NTPClientThread;

// The NTP thread shows its adjustments on View (may be null). A failure is logged under "InitNow" and
// leaves the rest undone.
void InitNow(TTrevlinView* view);
// Sets Terminating, ends the NTP thread and the workers (serving hand-overs meanwhile), frees the queues
// with every record still in them, the log queue unwritten, and the colour cells. Logged under "FinalNow".
void FinalNow();
