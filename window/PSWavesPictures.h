#pragma once
// The P/S-wave display's pictures and texts, free of widgets: the urgency of the S wave's rest
// distance, the wave rings and the epicentre on the map's grid-sized layer, and the distance chart with
// the place and the two fronts on a 0 to 500 km axis.

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

#include "Records.h"
#include "Types.h"

inline constexpr TAlphaColor PSBlack = 0xFF000000;
inline constexpr TAlphaColor PSGreen = 0xFF008000;
inline constexpr TAlphaColor PSRed = 0xFFFF0000;
inline constexpr TAlphaColor PSBlue = 0xFF0000FF;
inline constexpr TAlphaColor PSGrey = 0xFFA9A9A9;

// What the box of the distance still to go shows, and in which colour and weight.
struct TRestDistance {
  QString Text;
  TAlphaColor Color = PSBlack;
  bool Bold = false;
};
// The kilometres the S wave still has to cover to the place: "到達" once it is there, green within
// 120 km, red within 40 km. Without an S circle (0) the rest is the whole epicentral distance.
TRestDistance RestDistance(int epicentralKm, int sDistanceKm);

// The three boxes' texts; SRadius is empty when the S circle was not found (the box keeps its text).
struct TPSWavesTexts {
  QString Epicentral;
  QString SRadius;
  TRestDistance Rest;
};
TPSWavesTexts PSWavesTexts(const TPsWavesInfo& info);

// A ring of the colour in a Width x Height box: transparent inside about two thirds of the radius, its
// alpha rising to 96 at the rim (a radial gradient from 0 at the centre to 96 at the rim, each alpha a
// then made 3 x max(0, a - 64)). Only the part of the box given is made (all of it for an empty part),
// so a ring far larger than the map costs no more than the map.
QImage MakeWaveRing(int width, int height, TAlphaColor color, QRect part = {});

// The overlay of the map: cleared, then, for a travel time of 10..180 s, the P ring (radius 10..600
// px), the S ring (10..400 px) and the epicentre's icon where they reach the layer. Stops between the
// steps when Stop answers true.
void DrawSPWave(QImage& layer, const TPsWavesInfo& info, const QImage& epicenterIcon,
                const std::function<bool()>& stop = {});

// The chart's geometry: one pixel per kilometre, 0 km at x = 16, 500 km at x = 516.
inline constexpr int PSChartWidth = 520;
inline constexpr int PSChartHeight = 64;
inline constexpr int PSChartAxisStart = 16;
inline constexpr int PSChartAxisKm = 500;
// The 36 x 36 square of an icon centred on the axis position of the distance.
QRectF PSChartIconSquare(double km);

struct TPSIcons {
  QImage Location, Epicenter, PWave, SWave;  // 36 x 36 each
};
// Our own four icons, rendered once (user-interface thread).
const TPSIcons& PSWaveIcons();

// The 520 x 64 chart: the stretch the S wave still has to cover tinted in the rest's colour (unless
// that is black), the axis labels, the place's icon, and the P and S bars with their icons.
QImage MakePSWavesImage(const TPsWavesInfo& info, TAlphaColor restColor, const TPSIcons& icons);
