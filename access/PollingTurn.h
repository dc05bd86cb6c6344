#pragma once
// The request side of a polling thread's turn, shared by the image threads.

#include <QString>

#include "Records.h"

// True once per value of NextAccessTime, as soon as the adjusted clock has reached it; remembers the
// value in lastAccessTime so that each frame second yields one batch of requests.
bool AccessTimeReached(TDateTime& lastAccessTime);

// Puts one request for the monitor second on RequestQueue. Nothing goes out for an empty URL (the
// monitor host is not configured).
void IssueRequest(TDateTime second, const QString& url, TAccessKind kind, TTrevlinIndex trevlinIndex = KIacmap_s);

// "%Date%" replaced by the second as "yyyymmdd", then "%DateTime%" by "yyyymmddhhnnss"; the monitor
// host put in front (empty when it is not configured).
QString BuildMonitorImageURL(QString pathTemplate, TDateTime second);
