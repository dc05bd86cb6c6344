/*
 * Builds the map's base picture from the service's monitor map and composes the frames shown on
 * screen. MoveFrame copies pixels the mask marks as island into an inset and blanks frame pixels,
 * then lays the source and the inset onto a grid-sized canvas. BuildBaseMap greys out the
 * service's box and logo, recolours the map and premultiplies it into the layer format. The other
 * functions brighten the logo, draw city names and station dots, invert legend greys, stack map,
 * monitor, waves and marker into the main image, cut the framed view with its inset, and map a
 * widget point back to grid coordinates.
 */
#include "MapImages.h"

#include <QPainter>
#include <algorithm>

#include "Bitmap.h"
#include "ColorScale.h"
#include "Convert.h"
#include "Grid.h"
#include "MaskArray.h"
#include "TextMeasure.h"

namespace {

constexpr int InsetWidth = 172;
constexpr int InsetHeight = 167;
// An island pixel at row y goes to inset row y - 41: row 50 lands on inset row 9, and rows above
// 41 fall outside the inset and are only blanked.
constexpr int InsetRowShift = 41;
// Where the mask can be 2 or 3: the only window MoveFrame scans.
constexpr int MaskScanRight = 180;
constexpr int MaskScanTop = 35;
constexpr int MaskScanBottom = 220;
constexpr QPoint InsetGridPosition{0, 390};

// The service's map carries its own island box and logo; both are greyed out of the base map.
const QRect BoxArea{QPoint(122, 49), QPoint(298, 210)};    // (122, 49)-(299, 211)
const QRect LogoArea{QPoint(275, 355), QPoint(420, 398)};  // (275, 355)-(421, 399)
// The logo's part of the institute's picture and the emblem square that keeps its colours.
const QRect LogoSourceRect{40, 65, 300, 90};
const QRect LogoEmblem{QPoint(1, 2), QPoint(67, 68)};  // (1, 2)-(68, 69)

// Clamps only from above; each caller here passes a value that is not negative.
int Capped(double value) { return std::min(255, RoundToInt(value)); }

// Rows are reinterpreted as 32-bit pixels, so the picture must be in a 32-bit format.
QRgb* Row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }
const QRgb* Row(const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); }

// One straight-alpha pixel over another, as a painter blends them.
TAlphaColor Over(TAlphaColor top, TAlphaColor under) {
  // A fully opaque top hides the pixel below and a fully clear one leaves it as it is; only
  // partial alpha needs the blend.
  const int a = AlphaOf(top);
  if (a == 255) return top;
  if (a == 0) return under;
  // b is how much of the lower pixel shows through. With a = 128 over an opaque pixel, b = 127 and
  // out = 255, so each channel becomes (top·128 + under·127) / 255. Here out is at least a, so it
  // is never zero.
  const int b = AlphaOf(under) * (255 - a) / 255;
  const int out = a + b;
  const auto mix = [&](int shift) {
    return static_cast<std::uint8_t>((((top >> shift) & 0xFF) * a + ((under >> shift) & 0xFF) * b) / out);
  };
  return MakeColor(static_cast<std::uint8_t>(out), mix(16), mix(8), mix(0));
}

// Pictures are laid over each other row by row: a painter on these straight-alpha pictures would hand
// the work to Qt's own worker threads, whose hand-overs the thread checker cannot see.
void DrawOver(QImage& dest, QPoint at, const QImage& picture) {
  // Pixels that fall outside dest in any direction are skipped one by one, so a picture may hang
  // over any edge.
  for (int y = 0; y < picture.height(); ++y) {
    const int destY = at.y() + y;
    if (destY < 0 || destY >= dest.height()) continue;
    const QRgb* from = Row(picture, y);
    QRgb* to = Row(dest, destY);
    for (int x = 0; x < picture.width(); ++x) {
      const int destX = at.x() + x;
      if (destX >= 0 && destX < dest.width()) to[destX] = Over(from[x], to[destX]);
    }
  }
}

void Fill(QImage& image, const QRect& area, TAlphaColor color) {
  // The area is clipped to the image first, so a rectangle reaching past the edge fills only the
  // part inside.
  const QRect clipped = area.intersected(image.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y)
    std::fill_n(Row(image, y) + clipped.left(), clipped.width(), color);
}

}  // namespace

QImage NewLayer(int width, int height, TAlphaColor fill) {
  QImage layer(width, height, LayerFormat);
  layer.fill(QColor::fromRgba(fill));
  return layer;
}

QImage MoveFrame(const QImage& sourceImage, TAlphaColor background) {
  // Converting to ARGB32 gives straight-alpha 32-bit pixels, which both Row's access and the mask
  // walk need.
  QImage source = sourceImage.convertToFormat(QImage::Format_ARGB32);
  QImage inset(InsetWidth, InsetHeight, QImage::Format_ARGB32);
  inset.fill(Qt::transparent);
  // The scan window is clamped to the source, so a picture smaller than the window is read only as
  // far as it reaches.
  const int right = std::min(MaskScanRight, source.width() - 1);
  const int bottom = std::min(MaskScanBottom, source.height() - 1);
  for (int y = MaskScanTop; y <= bottom; ++y) {
    QRgb* row = Row(source, y);
    const int insetY = y - InsetRowShift;
    for (int x = 0; x <= right; ++x) {
      // MaskArray is indexed column first.
      const std::uint8_t mask = MaskArray[x][y];
      if (mask == mvIsland) {
        // An island pixel is copied into the inset only where its shifted place lies inside it,
        // and it is blanked in the source either way.
        if (insetY >= 0 && insetY < InsetHeight && x < InsetWidth) Row(inset, insetY)[x] = row[x];
        row[x] = background;
      } else if (mask == mvFrame) {
        row[x] = background;
      }
    }
  }
  // The canvas is grid-sized. The source goes at column ImageGridColumn and the inset at (0, 390)
  // over it.
  QImage dest(GridWidth, GridHeight, QImage::Format_ARGB32);
  dest.fill(QColor::fromRgba(background));
  DrawOver(dest, QPoint(ImageGridColumn, 0), source);
  DrawOver(dest, InsetGridPosition, inset);
  return dest;
}

void RecolourBaseMap(QImage& map) {
  for (int y = 0; y < map.height(); ++y) {
    QRgb* row = Row(map, y);
    for (int x = 0; x < map.width(); ++x) {
      const TAlphaColor c = row[x];
      // Each channel is inverted, red after a 1.3 gain and blue after a 0.5 gain: red 100 becomes
      // 125, green 200 becomes 55, and blue 200 becomes 155. Alpha is kept.
      row[x] = MakeColor(AlphaOf(c), 255 - Capped(RedOf(c) * 1.3), 255 - GreenOf(c), 255 - Capped(BlueOf(c) * 0.5));
    }
  }
}

QImage BuildBaseMap(const QImage& serviceMap) {
  QImage map = MoveFrame(serviceMap, MapBackgroundGrey);
  // The box and the logo are filled before recolouring, so they end up the same recoloured grey as
  // the rest of the background.
  for (const QRect& area : {BoxArea, LogoArea}) Fill(map, area, MapBackgroundGrey);
  RecolourBaseMap(map);
  // Into the layers' format here, pixel by pixel, for the same reason as DrawOver.
  for (int y = 0; y < map.height(); ++y) {
    QRgb* row = Row(map, y);
    // Pixels are premultiplied in place and the format is then swapped without conversion, so the
    // data must already be laid out as LayerFormat expects.
    for (int x = 0; x < map.width(); ++x) row[x] = qPremultiply(row[x]);
  }
  map.reinterpretAsFormat(LayerFormat);
  return map;
}

QImage MakeLogoImage(const QImage& logo) {
  if (logo.isNull()) return {};
  // What the source rectangle holds beyond the picture stays transparent.
  QImage out = ToArgb32(logo).copy(LogoSourceRect);
  // Each channel is inverted, scaled by 1.34 and capped: 200 becomes 74, and any value of 65 or
  // less becomes 255.
  const float gain = 1.34f;
  for (int y = 0; y < out.height(); ++y) {
    QRgb* row = Row(out, y);
    for (int x = 0; x < out.width(); ++x) {
      const TAlphaColor c = row[x];
      // Clear pixels and the emblem square keep their colours; every other pixel comes out fully
      // opaque.
      if (AlphaOf(c) == 0 || LogoEmblem.contains(x, y)) continue;
      const auto brighten = [gain](std::uint8_t v) { return Capped(static_cast<float>(255 - v) * gain); };
      row[x] = MakeColor(255, brighten(RedOf(c)), brighten(GreenOf(c)), brighten(BlueOf(c)));
    }
  }
  return out;
}

bool DrawCityOnMap(QImage& map, const QString& name, const QStringList& cities, const QFont& font, TAlphaColor fill) {
  const QString prefix = name + u'=';
  // The first line starting with the name and '=' is used. Its three fields are prefecture,
  // latitude and longitude, and a number that cannot be read counts as zero.
  const auto line = std::find_if(cities.begin(), cities.end(), [&](const QString& l) { return l.startsWith(prefix); });
  if (line == cities.end()) return false;
  const QStringList parts = line->mid(prefix.size()).split(u',');
  if (parts.size() != 3) return false;
  const TRectF size = MeasureText(name, font);
  // GeoToGrid takes longitude first, hence parts[2] before parts[1].
  const TPoint p = GeoToGrid({StrToFloatOrZero(parts[2]), StrToFloatOrZero(parts[1])});
  // Naha lies at the edge of the islands' corner: its label hangs to the south-east of it.
  const bool hangs = name == QStringLiteral("那覇");
  // Other labels are centred on the city, while Naha's box starts at the city.
  const QPointF topLeft = hangs ? QPointF(p.X, p.Y) : QPointF(p.X - size.Width() / 2, p.Y - size.Height() / 2);
  QPainter painter(&map);
  painter.setFont(font);
  const QRectF box(topLeft, QSizeF(size.Width(), size.Height()));
  // A faint shadow keeps the white label readable where the land is light.
  painter.setPen(QColor::fromRgba(CityLabelShadow));
  // The shadow is drawn first, one pixel right and down, so the label drawn over it covers all but
  // its edge.
  painter.drawText(box.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, name);
  painter.setPen(QColor::fromRgba(fill));
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, name);
  return true;
}

void InvertLegendGreys(QImage& legend) {
  for (int y = 0; y < legend.height(); ++y) {
    QRgb* row = Row(legend, y);
    for (int x = 0; x < legend.width(); ++x) {
      const TAlphaColor c = row[x];
      // Only pixels that are not fully clear and whose three channels are equal get inverted: a
      // 0x33 grey becomes 0xCC, and coloured pixels are left alone.
      if (AlphaOf(c) != 0 && RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c))
        row[x] = MakeColor(AlphaOf(c), 255 - RedOf(c), 255 - GreenOf(c), 255 - BlueOf(c));
    }
  }
}

std::optional<TStationDots> DrawStationDots(QImage& layer, const TSpotList& list, const TStationDrawing& drawing,
                                            const std::function<bool()>& stop) {
  // The layer is cleared first so that dots from an earlier draw do not remain.
  layer.fill(Qt::transparent);
  QPainter painter(&layer);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double r = drawing.Radius;
  TStationDots dots;
  for (const auto& station : list) {
    // The stop check runs before each station; after a stop the nullopt result leaves the layer
    // partly drawn.
    if (stop && stop()) return std::nullopt;
    if (!station) continue;
    const int v = drawing.UseAverage ? station->AveragedScale : station->Scale;
    // Only values from 0 to 99 and at or above MinScale are drawn, so ScaleColors is indexed only
    // within that range.
    if (v < 0 || v < drawing.MinScale || v > 99) continue;  // -1: no value, 255: not scanned yet
    painter.setBrush(QColor::fromRgba(ScaleColors[v]));
    painter.drawEllipse(QRectF(station->DispPoint.X - r, station->DispPoint.Y - r, 2 * r, 2 * r));
    // Count and MaxScale cover only the dots actually drawn.
    ++dots.Count;
    dots.MaxScale = std::max(dots.MaxScale, v);
  }
  return dots;
}

void ComposeMainImage(QImage& main, const QImage& map, const QImage& monitor, const QImage* waves, const QImage& marker,
                      TPoint place) {
  main.fill(QColor::fromRgba(CompositionBackground));
  QPainter painter(&main);
  // The layers are stacked in the order map, monitor, waves, marker, each over the one before.
  painter.drawImage(QPoint(0, 0), map);
  painter.drawImage(QPoint(0, 0), monitor);
  if (waves) painter.drawImage(QPoint(0, 0), *waves);
  // Smoothing is switched on only here, where the marker is scaled into 16 x 16.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The marker's bottom edge sits on the place and it is centred across it, 8 pixels to either
  // side.
  painter.drawImage(QRect(place.X - 8, place.Y - 16, 16, 16), marker);
}

void ComposeFramedImage(QImage& framed, const QImage& main, const QRect& viewRect, const TInset& inset) {
  QPainter painter(&framed);
  // Source mode replaces every pixel of framed instead of blending, so nothing of the previous
  // frame shows through.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(framed.rect(), main, viewRect);
  if (!inset.Shown) return;
  painter.drawImage(inset.Target, main, InsetSourceRect);
  // Only the frame line is blended over the inset.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setPen(QPen(Qt::white, 1));
  painter.drawPolyline(inset.Frame.data(), static_cast<int>(inset.Frame.size()));
}

TPoint ViewPointToGrid(QPointF point, QSizeF paintBox, const QRect& viewRect, const TInset& inset) {
  // A zero-sized box would mean dividing by zero, so the view's top-left is returned instead.
  if (paintBox.width() <= 0 || paintBox.height() <= 0) return {viewRect.left(), viewRect.top()};
  // The point is scaled from the paint box to the image's size. With a box twice ImageWidth wide
  // and twice ImageHeight tall, (100, 50) becomes (50, 25).
  const int x = RoundToInt(point.x() * ImageWidth / paintBox.width());
  const int y = RoundToInt(point.y() * ImageHeight / paintBox.height());
  // A point on the shown inset maps back into InsetSourceRect by its offset from the inset's
  // target corner.
  if (inset.Shown && inset.Target.contains(x, y))
    return {InsetSourceRect.left() + x - inset.Target.left(), InsetSourceRect.top() + y - inset.Target.top()};
  return {viewRect.left() + x, viewRect.top() + y};
}
