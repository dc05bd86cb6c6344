#pragma once
// How JMA's values read in the program's texts (notifications, the history page, the trace).

#include <QString>

#include "JmaEvent.h"

// "5-" reads "5弱", "6+" "6強", others as they are; "" stays "".
QString JmaIntensityName(const QString& code);
// "M6.4", "M不明", or "" when the event has neither value nor text.
QString JmaMagnitudeName(const TJmaEvent& event);
// A region for a title: the epicentre's name, else the strongest area's, else "".
QString JmaRegionName(const TJmaEvent& event);
