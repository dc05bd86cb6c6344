#pragma once
// Decoding of the monitor service's GIF images. Qt's reader turns a GIF cut off in transfer into a
// partial picture (the missing rows transparent) without complaint; a real-time image read that way
// would show half the stations as silent, so a body whose block structure does not run complete up to
// the trailer counts as undecodable. The service's pictures are 352 x 400: a header that claims
// another size is refused before a pixel is decoded, since a few bytes can claim 65,535 x 65,535.

#include <QByteArray>
#include <QImage>

// True when the bytes are a GIF whose header, palettes and every block and sub-block are complete and
// are followed by the trailer.
bool IsCompleteGif(const QByteArray& bytes);

enum class TMonitorGifStatus {
  Ok,
  Undecodable,  // no complete GIF, a frame beyond its screen, or the decoder failed
  OtherSize     // a complete GIF whose screen is not 352 x 400 (the P/S answer outside a warning is 1 x 1)
};

// The picture in ARGB32 (transparent pixels 0, see DecodeBitmap) into image, null unless Ok.
TMonitorGifStatus DecodeMonitorGif(const QByteArray& bytes, QImage& image);
