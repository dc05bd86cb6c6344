#pragma once
// The pictures of the service, drawn as palette pictures ready for GIF encoding, in its conventions
// (SERVICE-NOTES): 352 x 400 real-time, estimated-intensity and P/S-wave images, the base map and the legends.

#include <vector>

#include "IndexedImage.h"
#include "LandMap.h"
#include "Records.h"
#include "ShakingModel.h"
#include "Warning.h"

// 3 x 3 squares in scale colours on a transparent background (index 0), the title and time in black.
TIndexedImage DrawRealTimeImage(TTrevlinIndex kind, TDateTime second, const std::vector<TSimStation>& stations,
                                const std::vector<int>& values);

// The estimated intensity over the land (transparent index 255 elsewhere).
TIndexedImage DrawEstShindoImage(const TWarning& warning, const TLandMap& land);

// Blue P circle and red S circle (1 pixel, geodesic, their letters just inside their tops) and the red
// 11 x 11 diagonal cross at the epicentre, on a transparent background (index 255).
TIndexedImage DrawPsWaveImage(const TWarning& warning, double secondsSinceOrigin);

// The answer while no warning is in force: a 1 x 1 picture whose only pixel is transparent.
TIndexedImage DrawNoWarningImage();

// A picture of another width than the service's, for the fault that serves one.
TIndexedImage DrawWrongSizeImage();

// Grey FF707070 background, darker land with lighter coasts, the island box's frame and its islands.
TIndexedImage DrawBaseMap(const TLandMap& land);

// 55 x 301 legend of a kind: caption, colour bar and labels on a transparent background (index 255).
TIndexedImage DrawLegend(TTrevlinIndex kind);

// The image kind's caption as the service writes it, e.g. "PGA (Surface)".
QString KindCaption(TTrevlinIndex kind);
