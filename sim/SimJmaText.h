#pragma once
// How JMA's documents write times, numbers and names: UTC and Japan-time stamps, full-width digits,
// the hypocentre's coordinate and the intensity classes.

#include <QString>
#include <cstdint>

#include "Types.h"

inline constexpr std::int64_t SimJapanOffsetMs = 9 * 3600 * 1000LL;

// Milliseconds since 1970-01-01 UTC of a Japan time.
std::int64_t SimUnixMilliseconds(TDateTime japanTime);
TDateTime SimJapanTimeOfUnix(std::int64_t unixMilliseconds);
// "2010-01-25T07:18:02Z" of a Japan time.
QString SimJmaUtcText(TDateTime japanTime);
// "2010-01-25T16:18:02+09:00".
QString SimJmaJapanText(TDateTime japanTime);
// "２５日１６時１５分ころ", as the headlines start.
QString SimJmaHeadlineTime(TDateTime japanTime);
// ASCII digits, point and minus as their full-width forms: "5.8" -> "５．８".
QString SimFullWidth(const QString& text);
// "Ｍ５．８".
QString SimMagnitudeDescription(double magnitude);
// "+36.1+139.9-10000/" (depth in metres below; "+0/" very shallow) and its description
// "北緯３６．１度　東経１３９．９度　深さ　１０ｋｍ" ("ごく浅い" for depth 0).
QString SimCoordinateText(double latitude, double longitude, int depthKm);
QString SimCoordinateDescription(double latitude, double longitude, int depthKm);
// JMA's code of an intensity class ("1" .. "7", "5-", "5+", "6-", "6+"), empty below 1.
QString SimIntensityCode(float intensity);
// "震度５弱" of "5-".
QString SimIntensityName(const QString& code);
