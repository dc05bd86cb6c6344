#pragma once
// What JMA's information thread hands over for each new document.

#include "JmaEvent.h"
#include "JmaRecords.h"

struct TJmaInfo {
  TJmaDocument Document;
  TJmaEvent Event;     // the document's event as the history now tells it
  bool Fresh = false;  // issued within the last minutes of live time: only such a document alerts
};
