/*
 * Map shapes are read from and written to the binary format. TByteReader walks the bytes with a
 * length check on every read. ParseError descends header, shapes, rings and points and returns the
 * first problem as text, and ParseMapShapes logs that text and returns an empty set.
 * EncodeMapShapes writes the same layout, and the built-in sets are parsed once into
 * function-local statics.
 */
#include "MapShapes.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Log.h"
#include "Resources.h"

namespace {

constexpr double MicroDegrees = 1e6;
// The smallest record of each level, so that a count is checked against the bytes left before
// anything is reserved for it.
constexpr qsizetype PointBytes = 8;
constexpr qsizetype MinRingPoints = 3;
// 4 for the count plus 3 points of 8 bytes each: 28 bytes.
constexpr qsizetype MinRingBytes = 4 + MinRingPoints * PointBytes;
// Two empty texts (a size each) and a ring count: 8 bytes.
constexpr qsizetype MinShapeBytes = 2 + 2 + 4;

class TByteReader {
 public:
  // Holds a reference, so the bytes must outlive the reader.
  explicit TByteReader(const QByteArray& bytes) : FBytes(bytes) {}
  qsizetype Left() const { return FBytes.size() - FAt; }
  bool AtEnd() const { return FAt == FBytes.size(); }

  template <typename T>
  bool Read(T& value) {
    if (Left() < static_cast<qsizetype>(sizeof(T))) return false;
    value = qFromLittleEndian<T>(FBytes.constData() + FAt);
    FAt += sizeof(T);
    return true;
  }
  bool ReadText(QString& text) {
    std::uint16_t size = 0;
    // The size is read first and the text is taken only when that many bytes remain.
    if (!Read(size) || Left() < size) return false;
    text = QString::fromUtf8(FBytes.constData() + FAt, size);
    FAt += size;
    return true;
  }

 private:
  const QByteArray& FBytes;
  qsizetype FAt = 0;
};

// A count that cannot fit in the bytes left is corrupt, however the file came to say it.
bool ReadCount(TByteReader& reader, qsizetype minItemBytes, std::uint32_t& count) {
  // Dividing rather than multiplying cannot overflow: with 100 bytes left and 8-byte points, at
  // most 12 points pass.
  return reader.Read(count) && static_cast<qsizetype>(count) <= reader.Left() / minItemBytes;
}

bool ReadRing(TByteReader& reader, QPolygonF& ring) {
  std::uint32_t count = 0;
  // Fewer than three points cannot enclose an area and is rejected.
  if (!ReadCount(reader, PointBytes, count) || count < MinRingPoints) return false;
  ring.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::int32_t lon = 0, lat = 0;
    if (!reader.Read(lon) || !reader.Read(lat)) return false;
    // The coordinate must lie within ±180 degrees of longitude and ±90 of latitude.
    if (lon < -180 * MicroDegrees || lon > 180 * MicroDegrees || lat < -90 * MicroDegrees || lat > 90 * MicroDegrees)
      return false;
    ring << QPointF(lon / MicroDegrees, lat / MicroDegrees);
  }
  return true;
}

bool ReadShape(TByteReader& reader, TMapShape& shape) {
  std::uint32_t ringCount = 0;
  if (!reader.ReadText(shape.Code) || !reader.ReadText(shape.Name) || !ReadCount(reader, MinRingBytes, ringCount))
    return false;
  // Sizing before the loop is bounded by the count check above.
  shape.Rings.resize(ringCount);
  for (QPolygonF& ring : shape.Rings) {
    if (!ReadRing(reader, ring)) return false;
    // Bounds starts null, and a null rectangle united with a ring's rectangle gives that ring's
    // rectangle.
    shape.Bounds |= ring.boundingRect();
  }
  return true;
}

QString ParseError(const QByteArray& bytes, TMapShapes& shapes) {
  TByteReader reader(bytes);
  char magic[4] = {};
  for (char& c : magic)
    if (!reader.Read(c)) return QStringLiteral("too short for its header");
  if (!std::equal(std::begin(magic), std::end(magic), std::begin(MapShapesMagic)))
    return QStringLiteral("not map shapes");
  std::uint32_t version = 0, count = 0;
  if (!reader.Read(version) || version != MapShapesVersion) return QStringLiteral("unknown version");
  if (!ReadCount(reader, MinShapeBytes, count)) return QStringLiteral("shape count beyond the data");
  shapes.resize(count);
  for (std::uint32_t i = 0; i < count; ++i)
    if (!ReadShape(reader, shapes[i])) return QStringLiteral("shape %1 corrupt or cut off").arg(i);
  // Trailing bytes make the whole set invalid, not just ignored.
  if (!reader.AtEnd()) return QStringLiteral("bytes after the last shape");
  return {};
}

template <typename T>
void Append(QByteArray& out, T value) {
  char bytes[sizeof(T)];
  qToLittleEndian(value, bytes);
  out.append(bytes, sizeof(T));
}

void AppendText(QByteArray& out, const QString& text) {
  // Capped at 65535 bytes so the size fits its 16-bit field.
  const QByteArray utf8 = text.toUtf8().left(std::numeric_limits<std::uint16_t>::max());
  Append(out, static_cast<std::uint16_t>(utf8.size()));
  out += utf8;
}

// Rounds to the nearest millionth. Parsing rejects values beyond ±180/±90 degrees and rings under
// three points, so only shapes within those rules read back.
std::int32_t ToMicroDegrees(double degrees) { return static_cast<std::int32_t>(std::llround(degrees * MicroDegrees)); }

TMapShapes BuiltinShapes(const QString& name) {
  const auto bytes = GetStreamFromResource(name);
  if (!bytes) {
    AddErrorLog(QStringLiteral("MapShapes"), name + QStringLiteral(": resource missing"));
    return {};
  }
  return ParseMapShapes(*bytes, name);
}

}  // namespace

TMapShapes ParseMapShapes(const QByteArray& bytes, const QString& resourceName) {
  TMapShapes shapes;
  const QString error = ParseError(bytes, shapes);
  if (error.isEmpty()) return shapes;
  AddErrorLog(QStringLiteral("MapShapes"), resourceName + QStringLiteral(": ") + error);
  return {};
}

QByteArray EncodeMapShapes(const TMapShapes& shapes) {
  QByteArray out(MapShapesMagic, sizeof(MapShapesMagic));
  Append(out, MapShapesVersion);
  Append(out, static_cast<std::uint32_t>(shapes.size()));
  for (const TMapShape& shape : shapes) {
    AppendText(out, shape.Code);
    AppendText(out, shape.Name);
    Append(out, static_cast<std::uint32_t>(shape.Rings.size()));
    for (const QPolygonF& ring : shape.Rings) {
      Append(out, static_cast<std::uint32_t>(ring.size()));
      for (const QPointF& p : ring) {
        Append(out, ToMicroDegrees(p.x()));
        Append(out, ToMicroDegrees(p.y()));
      }
    }
  }
  return out;
}

const TMapShapes& MapAreas() {
  // Initialised once, even with concurrent first callers. A failed parse leaves the set empty for
  // the rest of the run.
  static const TMapShapes shapes = BuiltinShapes(QStringLiteral("MapAreas"));
  return shapes;
}

const TMapShapes& MapPrefectures() {
  static const TMapShapes shapes = BuiltinShapes(QStringLiteral("MapPrefectures"));
  return shapes;
}

const TMapShapes& MapLand() {
  static const TMapShapes shapes = BuiltinShapes(QStringLiteral("MapLand"));
  return shapes;
}
