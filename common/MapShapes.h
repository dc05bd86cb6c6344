#pragma once
// The map's shapes built into the program: the JMA seismic-intensity areas, the prefectures and the land
// the areas do not cover, as compact binary resources ("MapAreas", "MapPrefectures", "MapLand").
//
// Format, little-endian: the magic "TRMS", a 32-bit version, a 32-bit shape count; per shape its code and
// its UTF-8 name (each a 16-bit byte count and the bytes), a 32-bit ring count, and per ring a 32-bit point
// count and the points as 32-bit longitude and latitude in millionths of a degree. Rings are not closed
// (the last point is not the first again); holes are rings like any other, read by the even-odd rule.

#include <QByteArray>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

struct TMapShape {
  QString Code;
  QString Name;
  std::vector<QPolygonF> Rings;  // longitude, latitude in degrees
  QRectF Bounds;                 // of every ring
};
using TMapShapes = std::vector<TMapShape>;

inline constexpr char MapShapesMagic[4] = {'T', 'R', 'M', 'S'};
inline constexpr std::uint32_t MapShapesVersion = 1;

// The shapes of a resource's bytes. Every count and size is checked against the data's length: bytes
// that are not exactly one valid set give an empty set and a log line naming the resource.
TMapShapes ParseMapShapes(const QByteArray& bytes, const QString& resourceName);
// The bytes ParseMapShapes reads back; coordinates rounded to the format's millionths of a degree.
QByteArray EncodeMapShapes(const TMapShapes& shapes);

// The built-in sets, parsed on first use and shared afterwards (safe from any thread).
const TMapShapes& MapAreas();
const TMapShapes& MapPrefectures();
const TMapShapes& MapLand();
