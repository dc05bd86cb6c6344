// The three colour-scale legends: by class, along the class gradient, and the 100 steps of the scale.

#include <QBuffer>

#include "ColorScale.h"
#include "ResourceGenerators.h"

namespace {

constexpr int LegendWidth = 406;
constexpr int LegendHeight = 37;
constexpr int ColumnWidth = 4;
constexpr int FirstColumn = 3;

// The two JMA kinds take their colour from ScaleToColor, the gradient flag set only for
// lkJmaScaleGrad; lkTrevlinScale breaks out of the switch and reads ScaleColors by index.
TAlphaColor LegendColor(TLegendKind kind, int scale) {
  switch (kind) {
    case lkJmaScale:
      return ScaleToColor(scale, false);
    case lkJmaScaleGrad:
      return ScaleToColor(scale, true);
    case lkTrevlinScale:
      break;
  }
  return ScaleColors[scale];
}

}  // namespace

QImage GenerateLegend(TLegendKind kind) {
  QImage legend(LegendWidth, LegendHeight, QImage::Format_ARGB32);
  legend.fill(Qt::transparent);
  // Scale index s fills the four columns 4 s + 3 to 4 s + 6; for example, index 0 fills x 3 to 6.
  // The columns the loop does not reach stay transparent from the fill.
  for (int s = 0; s < static_cast<int>(ScaleColors.size()); ++s) {
    const TAlphaColor color = LegendColor(kind, s);
    for (int y = 0; y < LegendHeight; ++y) {
      auto* row = reinterpret_cast<TAlphaColor*>(legend.scanLine(y));
      for (int x = FirstColumn + ColumnWidth * s; x < FirstColumn + ColumnWidth * (s + 1); ++x) row[x] = color;
    }
  }
  return legend;
}

QByteArray LegendToPng(const QImage& legend) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The buffer writes into bytes, so the encoded PNG is what is returned.
  legend.save(&buffer, "PNG");
  return bytes;
}
