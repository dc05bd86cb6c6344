#pragma once
// HTTP's dates (RFC 9110 IMF-fixdate, "Sun, 06 Nov 1994 08:49:37 GMT") of Japan times, for
// Last-Modified and If-Modified-Since.

#include <QString>
#include <optional>

#include "Types.h"

QString SimHttpDateText(TDateTime japanTime);
// The Japan time of a date in that form; none for anything else.
std::optional<TDateTime> SimParseHttpDate(const QString& text);
