/*
 * Each setter marks the composition stale, most of them only when their value actually changes.
 * MainImage and FramedImage compose only when stale. Compose draws the main picture from the base
 * map, the stations, the waves (only during a warning) and the marker at the place. It then cuts
 * the framed picture from that with the view rectangle and the inset.
 */
#include "RasterMap.h"

#include <utility>

#include "Grid.h"

TRasterMap::TRasterMap()
    : FMain(NewLayer(GridWidth, GridHeight)),
      FFramed(NewLayer(ImageWidth, ImageHeight, 0xFFFFFFFF)),
      FBaseMap(NewLayer(GridWidth, GridHeight)),
      FStations(NewLayer(GridWidth, GridHeight)),
      FWaves(NewLayer(GridWidth, GridHeight)) {}

void TRasterMap::SetBaseMap(QImage map) {
  // A null map keeps the blank base layer but still counts as ready.
  if (!map.isNull()) FBaseMap = std::move(map);
  FReady = true;
  FStale = true;
}

void TRasterMap::Release() { FMain = FFramed = FBaseMap = FStations = FWaves = QImage(); }

QImage& TRasterMap::StationLayer() {
  // The returned reference can be written, so handing it out counts as a change. It also lets the
  // next ClearStations fill again.
  FStale = true;
  FStationsCleared = false;
  return FStations;
}

QImage& TRasterMap::WavesLayer() {
  FStale = true;
  return FWaves;
}

bool TRasterMap::ClearStations() {
  // A second clear with no drawing in between skips the fill, leaves the composition fresh and
  // returns false.
  if (FStationsCleared) return false;
  FStationsCleared = true;
  FStations.fill(Qt::transparent);
  FStale = true;
  return true;
}

void TRasterMap::SetMarker(QImage marker) {
  FMarker = std::move(marker);
  FStale = true;
}

void TRasterMap::SetPlace(TPoint gridPoint) {
  if (gridPoint == FPlace) return;
  FPlace = gridPoint;
  FStale = true;
}

void TRasterMap::SetWarning(bool warning) {
  if (warning == FWarning) return;
  FWarning = warning;
  // SetView recomputes the same condition, so the inset shows only in the normal layout without a
  // warning, whichever of the two changed last.
  FInset.Shown = !FWarning && FNormalLayout;
  FStale = true;
}

void TRasterMap::SetView(const QRect& viewRect, bool normalLayout) {
  if (viewRect == FViewRect && normalLayout == FNormalLayout) return;
  FViewRect = viewRect;
  FNormalLayout = normalLayout;
  FInset.Shown = !FWarning && FNormalLayout;
  FStale = true;
}

void TRasterMap::PlaceInsetBelow(int clockBottom) {
  const int d = clockBottom + 1 - 41;
  // The target and each frame point move by the same vertical offset from their base positions, so
  // the frame stays around the inset.
  const QRect target = InsetTargetRectBase.translated(0, d);
  if (target == FInset.Target) return;
  FInset.Target = target;
  for (std::size_t i = 0; i < FInset.Frame.size(); ++i) FInset.Frame[i] = InsetFrameBase[i] + QPoint(0, d);
  FStale = true;
}

const QImage& TRasterMap::MainImage() {
  if (FStale) Compose();
  return FMain;
}

const QImage& TRasterMap::FramedImage() {
  if (FStale) Compose();
  return FFramed;
}

void TRasterMap::Compose() {
  // After Release the main image is null, so nothing is composed and FStale stays true.
  if (FMain.isNull()) return;
  ComposeMainImage(FMain, FBaseMap, FStations, FWarning ? &FWaves : nullptr, FMarker, FPlace);
  ComposeFramedImage(FFramed, FMain, FViewRect, FInset);
  FStale = false;
}

TPoint TRasterMap::ViewPointToGrid(QPointF point, QSizeF paintBox) const {
  return ::ViewPointToGrid(point, paintBox, FViewRect, FInset);
}
