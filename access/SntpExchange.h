#pragma once
// One SNTP request/answer exchange over UDP with a receive time-out.

#include <QString>
#include <functional>

#include "Types.h"

struct TSntpResult {
  bool Valid = false;        // an answer arrived in time and passed the validity tests
  TDateTime ServerTime = 0;  // the server's transmit time, Japan time
  double Offset = 0;         // days to add to our clock
  QString Error;             // why there is no valid time
};

// Sends one request to host:port and waits up to timeoutMs for the answer. Abort is polled about every
// 100 ms while waiting; a true answer ends the wait with no result.
TSntpResult SntpExchange(const QString& host, int port, int timeoutMs, const std::function<bool()>& abort = {});
