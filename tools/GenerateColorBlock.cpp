// The colour cells: every scale index whose reference colour lies within the acceptance distance of a
// cell's colour box is a candidate of that cell, so a colour found through its cell is the one the full
// search would find whenever one lies within that distance.

#include <QStringList>
#include <cmath>

#include "ColorScale.h"
#include "ResourceGenerators.h"
#include "SourceCsv.h"

namespace {

constexpr int CellSide = 32;  // each cell spans 32 values of every channel
constexpr float AcceptanceDistance = 32.0f;

// Distance from a channel value to the nearest value of a cell's range.
int ChannelGap(int value, int cell) {
  const int lo = cell * CellSide, hi = lo + CellSide - 1;
  return value < lo ? lo - value : value > hi ? value - hi : 0;
}

bool NearCell(TAlphaColor color, int r, int g, int b) {
  const int dr = ChannelGap(RedOf(color), r), dg = ChannelGap(GreenOf(color), g), db = ChannelGap(BlueOf(color), b);
  return static_cast<float>(std::sqrt(static_cast<double>(dr * dr + dg * dg + db * db))) <= AcceptanceDistance;
}

}  // namespace

QByteArray GenerateColorBlock() {
  QStringList lines;
  for (int r = 0; r < 8; ++r)
    for (int g = 0; g < 8; ++g)
      for (int b = 0; b < 8; ++b) {
        QStringList candidates;
        for (int i = 0; i < static_cast<int>(ScaleColors.size()); ++i)
          if (NearCell(ScaleColors[i], r, g, b)) candidates << QString::number(i);
        if (!candidates.isEmpty()) lines << QStringLiteral("%1,%2,%3=").arg(r).arg(g).arg(b) + candidates.join(u' ');
      }
  return CrLfUtf8(lines, true);
}
