#pragma once
// The two time forms of the service's EEW documents. 0 means "no time".

#include <QString>

#include "Types.h"

// "yyyymmddhhnnss" (origin time, request time, report id).
TDateTime ParseCompactDateTime(const QString& text);
// "yyyy/mm/dd hh:nn:ss", also with a one-digit hour or other separators in the same places.
TDateTime ParseReportDateTime(const QString& text);
