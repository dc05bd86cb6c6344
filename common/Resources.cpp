/*
 * Qt resources are read by name and returned as an image, raw bytes or normalised text.
 */
#include "Resources.h"

#include <QFile>

#include "Bitmap.h"
#include "TextLines.h"

namespace {

QByteArray ReadResource(const QString& name) {
  QFile file(QStringLiteral(":/") + name);
  // A resource that cannot be opened yields empty bytes, which every caller below treats as
  // missing.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

QImage GetBitmapFromResource(const QString& name) {
  const QByteArray bytes = ReadResource(name);
  return bytes.isEmpty() ? QImage() : DecodeBitmap(bytes);
}

std::unique_ptr<QByteArray> GetStreamFromResource(const QString& name) {
  QByteArray bytes = ReadResource(name);
  // An existing but empty resource also gives null.
  if (bytes.isEmpty()) return nullptr;
  return std::make_unique<QByteArray>(std::move(bytes));
}

QString GetStringFromResource(const QString& name) {
  const QByteArray bytes = ReadResource(name);
  return bytes.isEmpty() ? QString() : NormaliseLineBreaks(DecodeUtf8Text(bytes));
}
