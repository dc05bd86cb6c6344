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

QImage DecodeBitmap(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image;
  if (!reader.read(&image)) return {};
  return ToArgb32(image);
}
