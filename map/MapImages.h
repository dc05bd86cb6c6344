#pragma once
// The map's pictures, free of widgets: the base map built from the service's map, the logo, the city
// labels, the legend's colours, the station layer, and the composition of the layers into the picture
// the paint box shows. Layers are grid-sized (476 x 557) QImages.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "Records.h"
#include "Types.h"

inline constexpr TAlphaColor MapBackgroundGrey = 0xFF707070;
inline constexpr TAlphaColor CompositionBackground = 0xFFFEFDFD;
inline constexpr TAlphaColor CityLabelFill = 0xB0FFFFFF;
inline constexpr TAlphaColor CityLabelShadow = 0x90304050;

// The format of every layer: opaque colours keep their exact values, and painting on it is fast.
inline constexpr QImage::Format LayerFormat = QImage::Format_ARGB32_Premultiplied;
QImage NewLayer(int width, int height, TAlphaColor fill = 0);

// Where the moved islands lie in the main picture, and where the normal view shows them under a time box
// ending at row 40 (the inset follows the time box down as it grows).
inline const QRect InsetSourceRect{QPoint(0, 398), QPoint(170, 555)};  // (0, 398)-(171, 556)
inline const QRect InsetTargetRectBase{QPoint(0, 49), QPoint(170, 206)};
inline const std::array<QPoint, 4> InsetFrameBase{QPoint(173, 51), QPoint(173, 135), QPoint(111, 208), QPoint(0, 208)};

// A 352 x 400 service picture on a grid-sized picture of the background: the image at column 124, the
// content of its island box moved to the grid's lower-left corner, the box and its frame line erased.
QImage MoveFrame(const QImage& source, TAlphaColor background);
// The base map from the service's dark map: moved, its box and logo areas greyed, recoloured; in the
// layers' format.
QImage BuildBaseMap(const QImage& serviceMap);
// Red, green and blue turned so that the service's grey becomes sea blue and dark land light land.
void RecolourBaseMap(QImage& map);
// The institute's logo cut out of its web picture and made readable on the dark map; null for a null input.
QImage MakeLogoImage(const QImage& logo);
// One city label from the "CityLabel" lines ("name=prefecture,lat,lon"): centred on the city, Naha's
// top-left corner on it. False when the city has no usable line.
bool DrawCityOnMap(QImage& map, const QString& name, const QStringList& cities, const QFont& font, TAlphaColor fill);
// The legend from the service drawn for a dark background: every grey (black and white included) inverted.
void InvertLegendGreys(QImage& legend);

// One disc per station whose value (its average on the acceleration map with noise reduction, else its
// value) lies in minScale..99; stops early when Stop answers true. The discs drawn and the highest value
// among them (-1 for none), or nothing when it stopped.
struct TStationDrawing {
  int MinScale = 20;
  int Radius = 4;
  bool UseAverage = false;
};
struct TStationDots {
  int Count = 0;
  int MaxScale = -1;
};
std::optional<TStationDots> DrawStationDots(QImage& layer, const TSpotList& list, const TStationDrawing& drawing,
                                            const std::function<bool()>& stop = {});

// The layers over each other with the place marker's bottom centre on the place.
void ComposeMainImage(QImage& main, const QImage& map, const QImage& monitor, const QImage* waves, const QImage& marker,
                      TPoint place);
// The part of the main picture in view; with the inset, the moved islands drawn into their box with its frame.
struct TInset {
  bool Shown = false;
  QRect Target = InsetTargetRectBase;
  std::array<QPoint, 4> Frame = InsetFrameBase;
};
void ComposeFramedImage(QImage& framed, const QImage& main, const QRect& viewRect, const TInset& inset);

// A point of the paint box to the grid pixel shown there: through the view in force, at any paint-box
// size, and into the islands' place when the point lies on the inset.
TPoint ViewPointToGrid(QPointF point, QSizeF paintBox, const QRect& viewRect, const TInset& inset);
