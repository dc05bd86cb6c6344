#include "Bitmap.h"

#include <QBuffer>
#include <QImageReader>

QImage ToArgb32(const QImage& image) {
  if (image.isNull()) return {};
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<quint32*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((row[x] >> 24) == 0) row[x] = 0;
  }
  return out;
}

namespace {

// The base map and the logo are a few hundred pixels a side.
constexpr qint64 MaxPicturePixels = 2048 * 2048;

bool WithinLimit(QSize size) { return !size.isValid() || qint64(size.width()) * size.height() <= MaxPicturePixels; }

}  // namespace

QSize GifScreenSize(const QByteArray& bytes) {
  if (bytes.size() < 10 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))) return {};
  const auto word = [&bytes](int at) { return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8; };
  return {word(6), word(8)};
}

QImage DecodeBitmap(const QByteArray& bytes) {
  if (bytes.isEmpty() || !WithinLimit(GifScreenSize(bytes))) return {};
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Read from the header (a GIF's frame may be smaller than the screen Qt allocates, hence the above).
  if (!WithinLimit(reader.size())) return {};
  QImage image;
  if (!reader.read(&image)) return {};
  return ToArgb32(image);
}
