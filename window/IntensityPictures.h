#pragma once
// The intensity panel's pictures and colours, free of widgets: the colour an intensity is shown in,
// the class icon of a list item, the scale legend with its marker, and a list item's station names.

#include <QImage>
#include <QString>

#include "Records.h"
#include "Types.h"

// The "ShindoColorCurrentPos" choice: 0 class colours, 1 class gradient, 2 the monitor's own colour.
enum TShindoColor { scJma = 0, scJmaGradient = 1, scMonitor = 2 };

TAlphaColor DisplayColorFor(TShindoColor choice, int scale, TAlphaColor monitorColor);
// A 48 x 48 icon filled with the colour and outlined in light grey; a text that is not empty (the class
// in ASCII, "5-", "6+") centred on it in the given text colour.
QImage ClassIcon(TAlphaColor fill, const QString& text, TAlphaColor textColor);
// The legend (406 x 37) on a picture as wide as it and as high as the image box's shape asks, with a
// black triangle pointing at the scale index.
QImage ScaleMarkerPicture(const QImage& legend, QSize imageBox, int scale);
// The names of the area's reacting stations, one blank between them.
QString StationNames(const TAreaRec& area);
// The colour swatch of a magnitude: by the magnitude rounded (halves to even) within 0..10, white outside.
TAlphaColor MagnitudeSwatch(float magnitude);
// The text colour of the grid's magnitude cell for its text (not a number: the colour of 0); no colour
// (0) when the rounded value lies outside 0..10.
TAlphaColor MagnitudeTextColor(const QString& text);
