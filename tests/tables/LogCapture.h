#pragma once
// Collects the log records queued while a test runs.

#include <vector>

#include "Log.h"

class LogCapture {
 public:
  LogCapture() {
    CreateLogQueue();
    LogQueue.load()->Clear();
  }
  ~LogCapture() { FreeLogQueue(); }

  std::vector<TLogRec> Take() {
    std::vector<TLogRec> records;
    while (auto rec = PopQueue(LogQueue.load())) records.push_back(*rec);
    return records;
  }
};
