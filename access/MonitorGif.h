#pragma once
// Decoding of the monitor service's GIF images. Qt's reader turns a GIF cut off in transfer into a
// partial picture (the missing rows transparent) without complaint; a real-time image read that way
// would show half the stations as silent, so a body whose block structure does not run complete up to
// the trailer counts as undecodable.

#include <QByteArray>
#include <QImage>

// True when the bytes are a GIF whose header, palettes and every block and sub-block are complete and
// are followed by the trailer.
bool IsCompleteGif(const QByteArray& bytes);

// The picture in ARGB32 (transparent pixels 0, see DecodeBitmap); null when the GIF is incomplete or
// does not decode.
QImage DecodeMonitorGif(const QByteArray& bytes);
