/*
 * Turns intensities and magnitudes into colours and small pictures for the panel. DisplayColorFor
 * picks a colour by the display choice. ClassIcon draws a list item's square icon.
 * ScaleMarkerPicture lays the legend along the picture's bottom edge and marks a scale on it. The
 * magnitude functions index one shared colour table.
 */
#include "IntensityPictures.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <array>

#include "ColorScale.h"
#include "Convert.h"
#include "Grid.h"

namespace {

constexpr int IconSize = 48;
constexpr TAlphaColor IconOutline = 0xFFD4D4D4;
constexpr std::array<TAlphaColor, 11> MagnitudeColors{0xFFC3C3C3, 0xFF525252, 0xFF0000FF, 0xFF008B3C,
                                                      0xFFFFA500, 0xFFF3670A, 0xFFFF0000, 0xFFBA00FF,
                                                      0xFFBA00FF, 0xFFBA00FF, 0xFFBA00FF};
constexpr int LegendWidth = 406;
constexpr int LegendHeight = 37;

}  // namespace

TAlphaColor DisplayColorFor(TShindoColor choice, int scale, TAlphaColor monitorColor) {
  switch (choice) {
    case scJma:
      return ScaleToColor(scale, false);
    case scJmaGradient:
      return ScaleToColor(scale, true);
    default:
      return monitorColor;
  }
}

QImage ClassIcon(TAlphaColor fill, const QString& text, TAlphaColor textColor) {
  QImage icon(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
  icon.fill(QColor::fromRgba(fill));
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(IconOutline), 2));
  // The rectangle is inset by 1 so the 2-pixel pen stays inside the 48-pixel icon.
  painter.drawRect(QRectF(1, 1, IconSize - 2, IconSize - 2));
  if (!text.isEmpty()) {
    QFont font(QStringLiteral("Arial Black"));
    font.setPixelSize(32);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(textColor));
    painter.drawText(QRectF(0, 0, IconSize, IconSize), Qt::AlignCenter, text);
  }
  return icon;
}

QImage ScaleMarkerPicture(const QImage& legend, QSize imageBox, int scale) {
  // A 200 x 46 box gives 406 * 40 / 200 = 81.2, so 81 rows; a zero-width box falls back to the
  // legend's own 37.
  const int height = imageBox.width() > 0
                         ? RoundToInt(static_cast<double>(LegendWidth) * (imageBox.height() - 6) / imageBox.width())
                         : LegendHeight;
  // A box 6 or fewer pixels high would give no rows; at least one keeps the image valid.
  QImage picture(LegendWidth, std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  // The legend sits on the bottom rows. In the 81-row example it starts at row 44, leaving room
  // for the marker above.
  painter.drawImage(QPoint(0, picture.height() - LegendHeight), legend);
  // Each scale step is 4 pixels from an offset of 3: scale 10 gives x = 43, a 16-pixel-wide
  // triangle whose tip is at row 12.
  const double x = 4.0 * scale + 3;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawPolygon(QPolygonF({QPointF(x - 8, 0), QPointF(x + 8, 0), QPointF(x, 12)}));
  return picture;
}

QString StationNames(const TAreaRec& area) {
  if (!area.NameList) return {};
  QStringList names;
  for (const TNameListRec& entry : *area.NameList) names << entry.Name;
  return names.join(u' ');
}

TAlphaColor MagnitudeSwatch(float magnitude) {
  // The negated range test also sends NaN to white, because every comparison with NaN is false.
  if (!(magnitude >= 0 && magnitude <= 10)) return 0xFFFFFFFF;
  return MagnitudeColors[std::clamp(RoundToInt(magnitude), 0, 10)];
}

TAlphaColor MagnitudeTextColor(const QString& text) {
  const int m = RoundToInt(StrToFloatOrZero(text));
  return m >= 0 && m <= 10 ? MagnitudeColors[m] : 0;
}
