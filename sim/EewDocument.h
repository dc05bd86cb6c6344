#pragma once
// The two forms of the service's EEW document, byte for byte as the service writes them.

#include <QByteArray>

#include "Types.h"
#include "Warning.h"

// The no-data document (spaces after the separators, no "alertflg", no line break at the end).
QByteArray NoDataDocument(TDateTime requestTime);
// The compact report form; the three flags are JSON literals, "alertflg" is "予報" or "警報".
QByteArray ReportDocument(const TWarning& warning, TDateTime requestTime);
// A report id that a careless client would turn into a path outside its folder, and far too long.
QString HostileReportId(const QString& reportId);
