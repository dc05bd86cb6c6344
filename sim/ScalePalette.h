#pragma once
// Palette entries for the service's 100-step colour scale.

#include "IndexedImage.h"

// Palette entries first .. first + 99 become the colours of scale indices 0 .. 99.
void SetScalePalette(TIndexedImage& image, int first);
