#include "MapLegend.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ColorScale.h"
#include "MapStyle.h"
#include "Records.h"

namespace {

constexpr double Margin = 8;
constexpr double Padding = 6;
constexpr double BarWidth = 14;
constexpr double TickLength = 4;

// The monitor's scale runs over five decades for the measures that are not intensities: a position p
// of 0..1 along it (scale index / 100) stands for 10^(5p + first decade).
struct TDecades {
  int FirstDecade;
  const char* Unit;
};

TDecades DecadesOf(int measure) {
  switch (measure) {
    case KIacmap_s:
      return {-2, "gal"};
    case KIdcmap_s:
      return {-4, "cm"};
    default:  // velocity and the velocity responses
      return {-3, "cm/s"};
  }
}

QString DecadeText(int exponent) {
  return exponent >= 0 ? QString::number(std::pow(10, exponent), 'f', 0)
                       : QString::number(std::pow(10, exponent), 'f', -exponent);
}

}  // namespace

TLegendScale LegendScaleOf(int trevlinIndex) {
  if (trevlinIndex < 0 || trevlinIndex >= TrevlinIndexCount) return {};
  const int measure = trevlinIndex % 8;
  TLegendScale scale;
  if (measure == KIjma_s) {
    scale.Title = QStringLiteral("震度");
    // Scale index = intensity x 10 + 30.
    for (int intensity = -3; intensity <= 7; ++intensity)
      scale.Ticks.push_back({intensity * 10 + 30, QString::number(intensity)});
    return scale;
  }
  const TDecades decades = DecadesOf(measure);
  scale.Title = QString::fromUtf8(decades.Unit);
  for (int step = 0; step <= 5; ++step) scale.Ticks.push_back({step * 20, DecadeText(decades.FirstDecade + step)});
  return scale;
}

QRectF LegendBox(QSizeF viewport) {
  const double height = std::clamp(viewport.height() * 0.4, 120.0, 300.0);
  const double width = 76;
  return {viewport.width() - Margin - width, viewport.height() - Margin - height, width, height};
}

void DrawLegend(QPainter& painter, const QRectF& box, const TLegendScale& scale) {
  if (scale.Ticks.empty()) return;
  QFont font = painter.font();
  font.setPixelSize(MapStyle::LegendPixels);
  const QFontMetricsF metrics(font);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font);
  painter.setPen(Qt::NoPen);
  painter.setBrush(MapStyle::LegendBackground);
  painter.drawRoundedRect(box, 4, 4);
  painter.setPen(MapStyle::LabelText);
  const QRectF title(box.left() + Padding, box.top() + Padding, box.width() - 2 * Padding, metrics.height());
  painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, scale.Title);
  // Index 100 at the top, 0 at the bottom, half a label's height inside the box at both ends.
  const double top = title.bottom() + metrics.height() / 2 + 2, bottom = box.bottom() - Padding - metrics.height() / 2;
  const double barLeft = box.left() + Padding;
  const double step = (bottom - top) / 100;
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int s = 0; s < 100; ++s) {
    const double y0 = bottom - (s + 1) * step;
    painter.fillRect(QRectF(barLeft, y0, BarWidth, step + 0.5), QColor::fromRgba(ScaleColors[s]));
  }
  painter.setRenderHint(QPainter::Antialiasing);
  const double textLeft = barLeft + BarWidth + TickLength + 2;
  // A short bar drops every other label rather than print them over each other.
  double lastY = std::numeric_limits<double>::max();
  for (const TLegendTick& tick : scale.Ticks) {
    const double y = bottom - tick.Scale * step;
    if (lastY - y < metrics.height()) continue;
    lastY = y;
    painter.drawLine(QPointF(barLeft + BarWidth, y), QPointF(barLeft + BarWidth + TickLength, y));
    painter.drawText(QRectF(textLeft, y - metrics.height() / 2, box.right() - textLeft, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, tick.Text);
  }
  painter.restore();
}
