#pragma once
// GIF89a encoding with giflib: one frame, not interlaced, a 256-entry global palette and, when the
// picture has one, a transparent colour, as every file of the service is.

#include <QByteArray>

#include "IndexedImage.h"

// Empty on failure (never for a well-formed picture).
QByteArray EncodeGif(const TIndexedImage& image);
