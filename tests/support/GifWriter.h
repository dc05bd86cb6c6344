#pragma once
// Test helper: encodes a picture as a single-frame GIF89a laid out like the monitor service's images
// (a 256-entry global palette, not interlaced, index 0 transparent for every fully transparent pixel).
// Qt reads GIF but cannot write it, so this goes through giflib.

#include <gif_lib.h>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <vector>

// The GIF bytes; empty when the picture holds more than 255 opaque colours or giflib fails.
inline QByteArray EncodeGif(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const int width = image.width(), height = image.height();
  std::vector<GifPixelType> pixels(static_cast<size_t>(width) * height, 0);
  std::vector<QRgb> palette{0};
  QHash<QRgb, int> paletteIndex;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (qAlpha(row[x]) == 0) continue;
      const QRgb opaque = row[x] | 0xFF000000u;
      auto found = paletteIndex.find(opaque);
      if (found == paletteIndex.end()) {
        if (palette.size() == 256) return {};
        found = paletteIndex.insert(opaque, static_cast<int>(palette.size()));
        palette.push_back(opaque);
      }
      pixels[static_cast<size_t>(y) * width + x] = static_cast<GifPixelType>(*found);
    }
  }

  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  if (!map) return {};
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
    map->Colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                      static_cast<GifByteType>(qBlue(c))};
  }

  QByteArray out;
  int error = 0;
  GifFileType* gif = EGifOpen(
      &out,
      [](GifFileType* file, const GifByteType* data, int length) {
        static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(data), length);
        return length;
      },
      &error);
  if (!gif) {
    GifFreeMapObject(map);
    return {};
  }
  EGifSetGifVersion(gif, true);
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSAL_UNSPECIFIED;
  control.TransparentColor = 0;
  GifByteType extension[4];
  const size_t extensionLength = EGifGCBToExtension(&control, extension);
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionLength), extension) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < height; ++y)
    ok = EGifPutLine(gif, pixels.data() + static_cast<size_t>(y) * width, width) == GIF_OK;
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  return ok ? out : QByteArray();
}

// A fully transparent picture of the service's image size (or another) to paint test pixels on.
inline QImage TransparentPicture(int width = 352, int height = 400) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(0);
  return image;
}
