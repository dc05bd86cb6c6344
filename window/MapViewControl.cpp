// The vector map in the window: its view (the layout's rectangle, the whole country, the user's zoom and
// pan, a warning framed by itself) and what the acquisition's results put on it.

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "DateTime.h"
#include "MainForm.h"
#include "MapProjection.h"
#include "PaintBox.h"

namespace {
// A warning's frame: its S front and this much land beyond it, at least this radius.
constexpr double AutoZoomMarginKm = 80;
constexpr double AutoZoomMinimumKm = 200;
constexpr double KmPerDegree = 111.2;
// After a warning's end the automatic view stays this long before the whole country returns.
constexpr int WholeCountryDelayMs = 60'000;
// A wheel notch (120 eighths of a degree) zooms by this factor.
constexpr double WheelNotchFactor = 1.25;

QString AreaCode(int code) { return QString::number(code).rightJustified(3, u'0'); }
}  // namespace

void TMainForm::FitMapViewport() { FMapView.SetViewport(PaintBox1->size(), devicePixelRatioF()); }

void TMainForm::ShowWholeCountry() {
  FUserMovedMap = false;
  FitMapViewport();
  // The compact map is the layout's own rectangle, as the service's picture is.
  if (FWindowLayout.Compact)
    FMapView.FrameGridRect(QRectF(FMapView.LayoutRect()), 0);
  else
    FMapView.ShowWholeCountry();
  PaintBox1->update();
}

void TMainForm::ZoomMapAt(QPointF point, double factor) {
  if (!VectorMap()) return;
  FUserMovedMap = true;
  FitMapViewport();
  FMapView.ZoomAt(point, factor);
  PaintBox1->update();
}

void TMainForm::PanMap(QPointF delta) {
  if (!VectorMap()) return;
  FUserMovedMap = true;
  FitMapViewport();
  FMapView.PanBy(delta);
  PaintBox1->update();
}

void TMainForm::AutoZoomTo(TPointF epicentre) {
  if (!VectorMap() || FWindowLayout.Compact || !Settings().Window.AutoZoom || FUserMovedMap) return;
  if (epicentre == TPointF{}) return;
  FWholeCountryAt = 0;
  const double radiusKm = std::max(AutoZoomMinimumKm, FWaveRadiusKm + AutoZoomMarginKm);
  const double dLat = radiusKm / KmPerDegree;
  const double dLon = dLat / std::max(0.2, std::cos(epicentre.Y * M_PI / 180));
  const QPointF a = GeoToGridF(QPointF(epicentre.X - dLon, epicentre.Y + dLat));
  const QPointF b = GeoToGridF(QPointF(epicentre.X + dLon, epicentre.Y - dLat));
  FitMapViewport();
  FMapView.FrameGridRect(QRectF(a, b).normalized());
  PaintBox1->update();
}

void TMainForm::FollowMapAfterWarning() {
  // The user's own view stays; the automatic one goes back to the whole country a minute later.
  if (!FUserMovedMap) FWholeCountryAt = IncMilliSecond(Now(), WholeCountryDelayMs);
  FUserMovedMap = false;
  FWaveRadiusKm = 0;
  FMapView.SetEpicentre(std::nullopt);
  FMapView.SetWaves(std::nullopt, 0, 0);
  FMapView.SetAreaFills({});
  ShowJmaEventOnMap();
}

void TMainForm::ReturnMapWhenDue(TDateTime now) {
  if (FWholeCountryAt <= 0 || now < FWholeCountryAt) return;
  FWholeCountryAt = 0;
  if (!FUserMovedMap && !FAcquisition->WarningActive()) ShowWholeCountry();
}

void TMainForm::ShowWavesOnMap(const TPsWavesInfo& info) {
  FWaveRadiusKm = info.SDistance;
  FMapView.SetWaves(info.EpicenterF, info.PDistance, info.SDistance);
}

void TMainForm::ShowAreasOnMap(const TAreaList& areas, int listed) {
  std::vector<std::pair<QString, QRgb>> fills;
  for (int i = 0; i < listed && i < static_cast<int>(areas.size()); ++i)
    if (const TAreaRec* area = areas[i].get())
      fills.emplace_back(AreaCode(area->Code), DisplayColor(area->Scale, area->Color));
  // Areas that shake now come first; while none does, the areas of JMA's latest information show.
  if (fills.empty() && !FAcquisition->WarningActive()) fills = FJmaMapFills;
  FMapView.SetAreaFills(std::move(fills));
}

void TMainForm::ConnectMapGestures() {
  PaintBox1->OnWheel = [this](QPointF at, int angleDelta) {
    if (angleDelta != 0) ZoomMapAt(at, std::pow(WheelNotchFactor, angleDelta / 120.0));
  };
  PaintBox1->OnDrag = [this](QPointF delta) { PanMap(delta); };
  PaintBox1->OnDoubleClick = [this](QPointF at) { ZoomMapAt(at, 2); };
}

QImage TMainForm::ShownMapImage() {
  // The service's picture is the design's 352 x 400 main image; the vector map is taken as it is shown.
  if (!VectorMap()) return FMapView.Raster().MainImage();
  const qreal dpr = devicePixelRatioF();
  QImage image((QSizeF(PaintBox1->size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  QPainter painter(&image);
  PaintVectorMap(painter);
  return image;
}

void TMainForm::PaintVectorMap(QPainter& painter) {
  FitMapViewport();
  // The compact layout keeps the service's legend beside the map; larger, the map has its own.
  FMapView.SetLegend(FWindowLayout.Compact ? -1 : FAcquisition->TrevlinIndex());
  FMapView.Draw(painter);
}
