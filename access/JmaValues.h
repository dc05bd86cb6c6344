#pragma once
// The small value forms inside JMA's documents: ISO 6709 hypocentres, numbers that may be NaN, and
// the full-width descriptions ("Ｍ６．４") turned into plain text.

#include <QString>
#include <optional>

struct TJmaCoordinate {
  std::optional<double> Latitude, Longitude;
  std::optional<double> DepthKm;
};

// "+37.6+141.6-50000/": latitude, longitude and height in metres (negative below sea level); "+0"
// is 「ごく浅い」 (depth 0); no height part leaves the depth unknown. Text that is no such coordinate,
// or one off the globe, gives nothing at all.
TJmaCoordinate ParseJmaCoordinate(const QString& text);
// The number when the whole text is a finite one between min and max ("NaN" is JMA's "unknown").
std::optional<double> ParseJmaNumber(const QString& text, double min, double max);
// Full-width ASCII forms (U+FF01-U+FF5E) as ASCII: "Ｍ６．４" -> "M6.4", "Ｍ不明" -> "M不明".
QString FullWidthToAscii(const QString& text);
// JMA's description in ASCII, else "M" and the value with one decimal, else "".
QString JmaMagnitudeText(const QString& description, std::optional<double> magnitude);
