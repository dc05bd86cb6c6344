/*
 * Copies the 100 scale colours into an image's palette, stopping at entry 255.
 */
#include "ScalePalette.h"

#include "ColorScale.h"

void SetScalePalette(TIndexedImage& image, int first) {
  for (int i = 0; i < 100 && first + i < 256; ++i) image.Palette[first + i] = ScaleColors[i];
}
