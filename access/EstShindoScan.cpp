/*
 * Reads one colour from the estimated-intensity image and turns it into a scale index. The place's
 * pixel is tried first, then the nearest stations in order.
 */
#include "EstShindoScan.h"

#include "ColorScale.h"
#include "Grid.h"

namespace {

bool Inside(const QImage& image, TPoint p) {
  return p.X >= 0 && p.Y >= 0 && p.X < image.width() && p.Y < image.height();
}

TAlphaColor PixelAt(const QImage& image, TPoint p) {
  return reinterpret_cast<const TAlphaColor*>(image.constScanLine(p.Y))[p.X];
}

}  // namespace

TEstShindoValue ReadEstShindo(const QImage& image, TPoint placeGridPoint, const TNearestSpots& nearest,
                              QStringList* skipped) {
  TEstShindoValue value;
  // The place's grid column is shifted left by ImageGridColumn to give the image column, and the
  // row is kept as is. Station ScanPoints are used without any shift.
  const TPoint place{placeGridPoint.X - ImageGridColumn, placeGridPoint.Y};
  if (Inside(image, place)) value.Color = PixelAt(image, place);
  // The search runs only while the colour is still 0, so it stops at the first station with a
  // non-zero pixel.
  for (auto entry = nearest.begin(); value.Color == 0 && entry != nearest.end(); ++entry) {
    if (!Inside(image, entry->ScanPoint)) {
      if (skipped)
        skipped->append(QStringLiteral("station %1 reads pixel (%2, %3) outside the image")
                            .arg(entry->Index)
                            .arg(entry->ScanPoint.X)
                            .arg(entry->ScanPoint.Y));
      continue;
    }
    value.Color = PixelAt(image, entry->ScanPoint);
  }
  if (!IsGreyColor(value.Color)) {
    const int scale = ColorToIndexScale(value.Color);
    // An index outside 0..99 becomes -1. A grey colour never reaches this point and also leaves
    // the scale at -1.
    value.Scale = scale >= 0 && scale <= 99 ? scale : -1;
  }
  return value;
}
