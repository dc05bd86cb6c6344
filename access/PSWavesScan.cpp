#include "PSWavesScan.h"

#include <algorithm>
#include <cmath>

#include "DateTime.h"

namespace {

// The island box is drawn in the image's upper-left corner; on the grid it belongs in the
// south-west corner, 349 rows further down.
constexpr int IslandRowShift = 349;
constexpr int MaskMainMap = 1;
constexpr int MaskIslandBox = 2;

// In double from the start: a point from a hostile report may lie anywhere in the int range.
double PixelDistance(TPoint a, TPoint b) {
  return std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
}

TPoint FirstSet(const TPixelArray& grid, int rows, int columns) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x)
      if (grid(x, y)) return {x, y};
  return {};
}

bool ArmComplete(const TPixelArray& red, int x, int y, const TMarkArm& arm) {
  for (const TPoint& d : arm)
    if (!TPixelArray::Inside(x + d.X, y + d.Y) || !red(x + d.X, y + d.Y)) return false;
  return true;
}

}  // namespace

void TPixelArray::Clear() { std::fill(FCells.begin(), FCells.end(), 0); }

void TPixelArray::ClearColumns(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, GridWidth - 1);
  if (first > last) return;
  for (int y = 0; y < GridHeight; ++y) std::fill(&FCells[Cell(first, y)], &FCells[Cell(last, y)] + 1, 0);
}

bool BitmapToByteArray(const QImage& bitmap, const TMaskArray& mask, TPSWavesGrids& grids) {
  if (bitmap.isNull() || bitmap.width() != ImageWidth) return false;
  const QImage image =
      bitmap.format() == QImage::Format_ARGB32 ? bitmap : bitmap.convertToFormat(QImage::Format_ARGB32);
  grids.R.Clear();
  grids.B.Clear();
  const int rows = std::min(image.height(), ImageHeight);
  for (int y = 0; y < rows; ++y) {
    const auto* line = reinterpret_cast<const TAlphaColor*>(image.constScanLine(y));
    for (int x = 0; x < ImageWidth; ++x) {
      const TAlphaColor c = line[x];
      if ((c & 0x00FFFFFFu) == 0) continue;
      const int m = mask[x][y];
      if (m == MaskIslandBox && y + IslandRowShift < GridHeight) {
        grids.R.Set(x, y + IslandRowShift, RedOf(c) > 0);
        grids.B.Set(x, y + IslandRowShift, BlueOf(c) > 0);
      } else if (m == MaskMainMap) {
        grids.R.Set(x + ImageGridColumn, y, RedOf(c) > 0);
        grids.B.Set(x + ImageGridColumn, y, BlueOf(c) > 0);
      }
    }
  }
  return true;
}

bool FindEpicenterMark(const TPixelArray& red, int x, int y, TPoint& centre) {
  std::array<bool, 4> complete{};
  int allowance = 4;
  for (size_t arm = 0; arm < MarkArms.size(); ++arm) {
    complete[arm] = ArmComplete(red, x, y, MarkArms[arm]);
    if (!complete[arm] && --allowance < 2) return false;
  }
  // Two arms on one straight diagonal (0 and 3, or 1 and 2) are a line, not a cross. Every accepted
  // pair meets at the window's centre, so that is the mark's centre whichever arms were found.
  const bool accepted = (complete[0] && complete[1]) || (complete[2] && complete[3]) || (complete[0] && complete[2]) ||
                        (complete[1] && complete[3]);
  if (!accepted) return false;
  centre = {x + 5, y + 5};
  return true;
}

void ScanSPE(TPSWavesGrids& grids, TPsWavesInfo& info) {
  info.Epicenter = {};
  for (int y = -6; y <= GridHeight - 6 && info.Epicenter == TPoint{}; ++y)
    for (int x = -6; x <= GridWidth - 6; ++x) {
      TPoint centre;
      if (FindEpicenterMark(grids.R, x, y, centre) && centre != TPoint{}) {
        info.Epicenter = centre;
        break;
      }
    }
  if (info.Epicenter != TPoint{}) {
    // The cross is red like the S circle: clear it (with whatever else shares its columns) first.
    grids.R.ClearColumns(info.Epicenter.X - 2, info.Epicenter.X + 13);
    grids.B.ClearColumns(info.Epicenter.X - 2, info.Epicenter.X + 13);
    // The band misses the three leftmost columns of the cross's left arms. Left in place they would be
    // taken for the S front before any S circle is drawn (a radius of 7 pixels and a made-up arrival
    // time), so the mark's own pixels go too.
    for (const TMarkArm& arm : MarkArms)
      for (const TPoint& d : arm) {
        const int x = info.Epicenter.X - 5 + d.X, y = info.Epicenter.Y - 5 + d.Y;
        if (TPixelArray::Inside(x, y)) grids.R.Set(x, y, false);
      }
  }
  info.PWave = FirstSet(grids.B, GridHeight, GridWidth);
  info.SWave = FirstSet(grids.R, GridHeight - 7, GridWidth - 7);
}

bool CalcPSWavesWithEpicenter(TPsWavesInfo& info, const TPSWavesContext& context, QString& error) {
  error.clear();
  if (info.Epicenter == TPoint{} && info.EpicenterF == TPointF{}) return false;
  const double placePixels = PixelDistance(info.Epicenter, context.CurrentGridPoint);
  if (placePixels == 0) {
    error = QStringLiteral("the place lies on the epicentre's pixel: the image has no scale");
    return false;
  }
  info.EpicenterToCurrPointF = RoundToInt(GetHubenyDistance(info.EpicenterF, context.CurrentPoint));
  // The image's kilometres per pixel come from the known distance between epicentre and place.
  const auto front = [&](TPoint wave, std::int32_t& radius, std::int32_t& distance) {
    radius = 0;
    distance = 0;
    if (wave == TPoint{}) return;
    radius = RoundToInt(PixelDistance(info.Epicenter, wave));
    distance = RoundToInt(info.EpicenterToCurrPointF * (radius / placePixels));
  };
  front(info.PWave, info.PRadius, info.PDistance);
  front(info.SWave, info.SRadius, info.SDistance);
  info.TravelTime = context.OriginTime > 0
                        ? static_cast<std::int32_t>(std::min<std::int64_t>(
                              MilliSecondsBetween(context.OriginTime, context.ResponseTime) / 1000, INT32_MAX))
                        : 0;
  if (info.EpicenterToCurrPointF > 0 && info.TravelTime > 0 && info.SDistance > 0) {
    // The S front is taken to keep its average speed so far.
    const double speed = double(info.SDistance) / info.TravelTime;
    info.ArrivalSec = info.EpicenterToCurrPointF > info.SDistance
                          ? RoundToInt(info.EpicenterToCurrPointF / speed) - info.TravelTime
                          : 0;
  } else {
    info.ArrivalSec = 999999;
  }
  return true;
}

QString PSWavesDebugLine(TDateTime responseTime, const TPsWavesInfo& info, float pDistance, float sDistance) {
  const auto point = [](TPoint p) { return QStringLiteral("%1,%2").arg(p.X).arg(p.Y); };
  return ClockText(responseTime) + " PWave=" + point(info.PWave) + " SWave=" + point(info.SWave) +
         " Epicenter=" + point(info.Epicenter) + " EpicenterF=" + QString::number(info.EpicenterF.X, 'f', 1) + "," +
         QString::number(info.EpicenterF.Y, 'f', 1) +
         " PRadius=" + QString::number(RoundToInt(PixelDistance(info.Epicenter, info.PWave))) +
         " SRadius=" + QString::number(RoundToInt(PixelDistance(info.Epicenter, info.SWave))) +
         " PCalcRadius=" + QString::number(info.PRadius) + " SCalcRadius=" + QString::number(info.SRadius) +
         " PDistance=" + QString::number(RoundToInt(pDistance)) +
         "km SDistance=" + QString::number(RoundToInt(sDistance)) +
         "km EpicenterScanned=" + (info.EpicenterScanned ? "Yes" : "No");
}

QImage ExtractedPicture(const TPSWavesGrids& grids) {
  QImage picture(GridWidth, GridHeight, QImage::Format_ARGB32);
  picture.fill(0);
  for (int y = 0; y < GridHeight; ++y) {
    auto* line = reinterpret_cast<TAlphaColor*>(picture.scanLine(y));
    for (int x = 0; x < GridWidth; ++x) {
      if (grids.R(x, y))
        line[x] = 0xFFFF0000u;
      else if (grids.B(x, y))
        line[x] = 0xFF0000FFu;
    }
  }
  return picture;
}
