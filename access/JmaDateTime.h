#pragma once
// JMA's times (ISO 8601 with a zone: "2024-01-01T07:22:32Z", "2024-01-01T16:10:00+09:00") as the
// program's Japan-time day counts, and back.

#include <QString>

#include "Types.h"

// Japan time of the moment written; 0 when the text is no such time or lies outside the years
// 1900-2199 (no document of JMA's can be dated there, so such a time is noise, not information).
TDateTime ParseJmaDateTime(const QString& text);
// "2016-04-14T21:26:00+09:00"; "" for 0.
QString JmaDateTimeText(TDateTime japanTime);
