/*
 * The mask array is filled from the "MaskArray" resource, one byte per pixel.
 */
#include "MaskArray.h"

#include <algorithm>

#include "Grid.h"
#include "Resources.h"

TMaskArray MaskArray{};

TMaskArray MaskArrayFromBytes(const QByteArray& bytes) {
  TMaskArray mask{};
  const qsizetype count = std::min<qsizetype>(bytes.size(), qsizetype{ImageWidth} * ImageHeight);
  // Byte i goes to x = i mod ImageWidth and y = i / ImageWidth, so consecutive bytes run along a
  // row.
  for (qsizetype i = 0; i < count; ++i) mask[i % ImageWidth][i / ImageWidth] = static_cast<std::uint8_t>(bytes[i]);
  return mask;
}

void LoadMaskArray() {
  const auto stream = GetStreamFromResource(QStringLiteral("MaskArray"));
  if (stream) MaskArray = MaskArrayFromBytes(*stream);
}
