/*
 * Reads city names and places from a text resource and orders them by importance. PlaceCityLabels
 * then places their labels greedily on screen without overlap, and each placed label becomes a
 * cached image. BuiltinCityLabels parses the resource once. TLabelSprites::Place draws each name
 * once per side and device pixel ratio, so that DrawLabelSprites only copies images.
 */
#include "CityLabels.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Convert.h"
#include "MapProjection.h"
#include "MapStyle.h"
#include "Resources.h"
#include "TextLines.h"

namespace {

// The cities that keep their label longest, the rest follow in the resource's order.
const char* const LargestCities[] = {"東京", "大阪", "札幌", "福岡", "名古屋", "仙台", "広島", "那覇"};
constexpr double DotRadius = 2;
constexpr double LabelGap = 4;
constexpr double LabelPadding = 3;

// The rank is the name's index in LargestCities. Every other name gets the list's length, so all
// of them tie after the listed ones.
int Importance(const QString& name) {
  const auto* end = std::end(LargestCities);
  const auto* found =
      std::find_if(std::begin(LargestCities), end, [&](const char* c) { return name == QString::fromUtf8(c); });
  return found == end ? static_cast<int>(std::size(LargestCities))
                      : static_cast<int>(found - std::begin(LargestCities));
}

}  // namespace

std::vector<TCityLabel> ParseCityLabels(const QString& text) {
  std::vector<TCityLabel> cities;
  for (const QString& line : SplitLines(text)) {
    const qsizetype eq = line.indexOf(u'=');
    const QStringList fields = line.mid(eq + 1).split(u',');
    double lat = 0, lon = 0;
    // A line with no '=' (eq of -1) or one that starts with '=' is skipped. Of the three fields
    // after the '=', the first is ignored, and the second and third are read as latitude and
    // longitude.
    if (eq <= 0 || fields.size() != 3 || !TryStrToFloat(fields[1], lat) || !TryStrToFloat(fields[2], lon)) continue;
    cities.push_back({line.left(eq), QPointF(lon, lat)});
  }
  // stable_sort keeps the resource's order among equal ranks, so unlisted cities stay in the order
  // they are written.
  std::stable_sort(cities.begin(), cities.end(),
                   [](const TCityLabel& a, const TCityLabel& b) { return Importance(a.Name) < Importance(b.Name); });
  return cities;
}

const std::vector<TCityLabel>& BuiltinCityLabels() {
  // The resource is parsed once, on the first call.
  static const std::vector<TCityLabel> cities = ParseCityLabels(GetStringFromResource(QStringLiteral("CityLabel")));
  return cities;
}

std::vector<TPlacedLabel> PlaceCityLabels(const std::vector<TCityLabel>& cities, const TMapViewport& view,
                                          const QFont& font) {
  const QFontMetricsF metrics(font);
  const QRectF screen(QPointF(0, 0), view.Size());
  std::vector<TPlacedLabel> placed;
  std::vector<QRectF> taken;
  for (const TCityLabel& city : cities) {
    const QPointF anchor = view.GridToScreen(GeoToGridF(city.LonLat));
    const QSizeF size(metrics.horizontalAdvance(city.Name), metrics.height());
    // Right of the city, else left of it.
    for (const QPointF topLeft : {anchor + QPointF(LabelGap, -size.height() / 2),
                                  anchor - QPointF(LabelGap + size.width(), size.height() / 2)}) {
      const QRectF box(topLeft, size);
      // The room a label claims covers its text box and the city's dot, plus 3 on every side.
      const QRectF room = box.united(QRectF(anchor, QSizeF()).adjusted(-DotRadius, -DotRadius, DotRadius, DotRadius))
                              .adjusted(-LabelPadding, -LabelPadding, LabelPadding, LabelPadding);
      // The whole room must lie inside the viewport. A city whose both sides are blocked gets no
      // label at all.
      if (!screen.contains(room) ||
          std::any_of(taken.begin(), taken.end(), [&](const QRectF& r) { return r.intersects(room); }))
        continue;
      taken.push_back(room);
      placed.push_back({city.Name, anchor, box});
      // The first side that fits wins, so the right side is preferred.
      break;
    }
  }
  return placed;
}

TLabelSprites::TDrawn TLabelSprites::Draw(const TPlacedLabel& label, const QFont& font, qreal ratio) const {
  const QFontMetricsF metrics(font);
  // The margin leaves space for the halo stroke around both the text and the dot.
  const double m = MapStyle::LabelHaloWidth + DotRadius;
  // The box is made relative to the city, so the image can be reused wherever the city lands.
  const QRectF box = label.Box.translated(-label.Anchor);
  const QRectF area = box.united(QRectF(-DotRadius, -DotRadius, 2 * DotRadius, 2 * DotRadius)).adjusted(-m, -m, m, m);
  // The corner is floored to a device pixel: with ratio 2 and a left edge of -3.3, the corner
  // becomes -3.5, a device pixel boundary.
  const QPointF corner(std::floor(area.left() * ratio) / ratio, std::floor(area.top() * ratio) / ratio);
  // Two extra device pixels cover what flooring the corner and truncating the size would cut off.
  QImage image((area.size() * ratio).toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainterPath text, dot;
  // addText places text by its baseline, hence the ascent added to the box's top.
  text.addText(box.topLeft() - corner + QPointF(0, metrics.ascent()), font, label.Name);
  dot.addEllipse(-corner, DotRadius, DotRadius);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The halo is stroked first, then the dot with a halo-coloured outline, and the text is filled
  // last so it lies over both.
  painter.strokePath(text,
                     QPen(MapStyle::LabelHalo, MapStyle::LabelHaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setPen(QPen(MapStyle::LabelHalo, 1.5));
  painter.setBrush(MapStyle::CityDot);
  painter.drawPath(dot);
  painter.fillPath(text, MapStyle::LabelText);
  return {corner, image};
}

std::vector<TLabelSprite> TLabelSprites::Place(const std::vector<TPlacedLabel>& labels, const QFont& font,
                                               qreal ratio) {
  // Images drawn at another ratio are thrown away, because their pixel sizes no longer match.
  if (ratio != FRatio) FDrawn.clear();
  FRatio = ratio;
  std::vector<TLabelSprite> sprites;
  sprites.reserve(labels.size());
  for (const TPlacedLabel& label : labels) {
    // The key adds '<' when the box lies left of the city and '>' otherwise, because the image's
    // offset differs by side.
    const QString key = label.Name + (label.Box.left() < label.Anchor.x() ? u'<' : u'>');
    auto drawn = FDrawn.find(key);
    if (drawn == FDrawn.end()) drawn = FDrawn.insert(key, Draw(label, font, ratio));
    // The city is rounded to a device pixel. Added to the floored offset, this puts the sprite's
    // corner on a device pixel too.
    const QPointF city(std::round(label.Anchor.x() * ratio) / ratio, std::round(label.Anchor.y() * ratio) / ratio);
    sprites.push_back({city + drawn->Offset, drawn->Image});
  }
  return sprites;
}

void DrawLabelSprites(QPainter& painter, const std::vector<TLabelSprite>& sprites) {
  for (const TLabelSprite& sprite : sprites) painter.drawImage(sprite.TopLeft, sprite.Image);
}
