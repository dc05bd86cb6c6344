#pragma once
// Decoding of downloaded and built-in pictures into 32-bit ARGB.

#include <QByteArray>
#include <QImage>

// The picture in Format_ARGB32 (straight alpha), every fully transparent pixel set to 0x00000000
// because the analyses read transparency as colour 0; a null image when the bytes do not decode or
// their header claims a picture far larger than any this program reads (a few bytes can claim
// 65,535 x 65,535 pixels, gigabytes once decoded).
QImage DecodeBitmap(const QByteArray& bytes);
// The logical screen of GIF bytes; an invalid size for bytes that are no GIF.
QSize GifScreenSize(const QByteArray& bytes);
// The same normalisation for a picture already in memory.
QImage ToArgb32(const QImage& image);
