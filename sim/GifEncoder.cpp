/*
 * Encodes a TIndexedImage as a single-frame GIF in memory with giflib. EncodeGif opens an encoder
 * whose write callback appends to a QByteArray, copies the 256-entry palette into the screen
 * descriptor, and writes one frame with WriteFrame.
 */
#include "GifEncoder.h"

#include <gif_lib.h>

namespace {

// giflib's output callback. UserData is the QByteArray passed to EGifOpen. Returning the full
// length reports that every byte was written.
int AppendToByteArray(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

bool WriteFrame(GifFileType* gif, const TIndexedImage& image) {
  // The graphic control extension has to come before the image descriptor it applies to.
  if (image.TransparentIndex >= 0) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.TransparentColor = image.TransparentIndex;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK) return false;
  }
  if (EGifPutImageDesc(gif, 0, 0, image.Width, image.Height, false, nullptr) != GIF_OK) return false;
  for (int y = 0; y < image.Height; ++y) {
    // giflib does not write through the pointer; its signature predates const.
    auto* row = const_cast<GifPixelType*>(image.Pixels.data() + static_cast<std::size_t>(y) * image.Width);
    if (EGifPutLine(gif, row, image.Width) != GIF_OK) return false;
  }
  return true;
}

}  // namespace

QByteArray EncodeGif(const TIndexedImage& image) {
  // Rejects pictures whose pixel buffer does not match their size.
  if (image.Width <= 0 || image.Height <= 0 ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height)
    return {};
  QByteArray out;
  out.reserve(4096);
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendToByteArray, &error);
  if (!gif) return {};
  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  bool ok = map != nullptr;
  if (ok) {
    for (int i = 0; i < 256; ++i)
      map->Colors[i] = {RedOf(image.Palette[i]), GreenOf(image.Palette[i]), BlueOf(image.Palette[i])};
    // Requests GIF89a, the version that defines the graphic control extension.
    EGifSetGifVersion(gif, true);
    ok = EGifPutScreenDesc(gif, image.Width, image.Height, 8, 0, map) == GIF_OK && WriteFrame(gif, image);
    GifFreeMapObject(map);
  }
  // Always closed, even after a failed write, so the handle is released. A failed close also makes
  // the result empty.
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  return ok ? out : QByteArray();
}
