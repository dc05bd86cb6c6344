#include "MapView.h"

#include "MapMarkers.h"
#include "MapStyle.h"
#include "ScreenPaths.h"

namespace {

QPointF LonLat(TPointF p) { return {p.X, p.Y}; }

// Cosmetic: the painter draws the lines straight instead of building an outline of every segment, which
// for tens of thousands of border points is the difference between a few and a hundred milliseconds.
QPen BorderPen(const QColor& color, double width) {
  QPen pen(color, width);
  pen.setCosmetic(true);
  return pen;
}

}  // namespace

TMapView::TMapView() : TMapView(BuiltinMapGeometry(), BuiltinCityLabels()) {}

TMapView::TMapView(const TMapGeometry& geometry, std::vector<TCityLabel> cities)
    : FGeometry(geometry), FCities(std::move(cities)) {
  FLabelFont.setPixelSize(MapStyle::LabelPixels);
  FAreaLabelFont.setPixelSize(MapStyle::LabelPixels);
  FAreaLabelFont.setBold(true);
}

void TMapView::SetViewport(QSizeF logicalSize, qreal devicePixelRatio) { FView.SetSize(logicalSize, devicePixelRatio); }

void TMapView::ShowWholeCountry() { FView.ShowWholeGrid(); }
void TMapView::ZoomAt(QPointF screen, double factor) { FView.ZoomAt(screen, factor); }
void TMapView::PanBy(QPointF screenDelta) { FView.PanBy(screenDelta); }
void TMapView::FrameGridRect(const QRectF& grid, double margin) { FView.FrameGridRect(grid, margin); }

void TMapView::SetStations(const TSpotList& list, int minScale, int baseRadius, bool useAverage) {
  FStations = StationDiscsOf(list, minScale, useAverage);
  FBaseRadius = baseRadius;
}

void TMapView::SetPlace(std::optional<TPointF> lonLat) { FPlace = lonLat; }
void TMapView::SetEpicentre(std::optional<TPointF> lonLat) { FEpicentre = lonLat; }

void TMapView::SetWaves(std::optional<TPointF> epicentre, double pRadiusKm, double sRadiusKm) {
  FWaveCentre = epicentre;
  FPRadiusKm = pRadiusKm;
  FSRadiusKm = sRadiusKm;
}

void TMapView::SetAreaFills(std::vector<std::pair<QString, QRgb>> fills) {
  if (fills == FAreaFills) return;
  FAreaFills = std::move(fills);
  FFilledLayersStale = true;
}
void TMapView::SetObservedIntensity(std::optional<TPointF> hypocentre, std::vector<TAreaLabel> labels) {
  FHypocentre = hypocentre;
  // Placed once here: finding an area's middle walks every area.
  for (TAreaLabel& label : labels) label.Middle = AreaMiddle(FGeometry.Areas, label.Code);
  FAreaLabels = std::move(labels);
}

void TMapView::SetLegend(int trevlinIndex) { FLegend = LegendScaleOf(trevlinIndex); }

void TMapView::RenderStaticLayers() {
  const qreal dpr = FView.DevicePixelRatio();
  const QSize pixels = (FView.Size() * dpr).toSize().expandedTo(QSize(1, 1));
  if (FStaticLayers.size() != pixels) FStaticLayers = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  FStaticLayers.setDevicePixelRatio(dpr);
  FStaticLayers.fill(MapStyle::Sea);
  QPainter painter(&FStaticLayers);
  // Every coast is stroked antialiased over its fill, so an island smaller than a pixel still shows as a
  // dot, and the fills themselves need no antialiasing (it would cost most of the frame).
  const QPainterPath otherLand = ScreenPath(FGeometry.OtherLand, FView);
  const QPainterPath prefectures = ScreenPath(FGeometry.Prefectures, FView);
  painter.fillPath(otherLand, MapStyle::ForeignLand);
  painter.fillPath(prefectures, MapStyle::Land);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.strokePath(otherLand, BorderPen(MapStyle::LandEdge, 0.8));
  painter.strokePath(ScreenPath(FGeometry.Areas, FView), BorderPen(MapStyle::AreaBorder, MapStyle::AreaBorderWidth));
  painter.strokePath(prefectures, BorderPen(MapStyle::PrefectureBorder, MapStyle::PrefectureBorderWidth));
  FAttribution.Draw(painter, FView.Size(), dpr);
  FLabels = FLabelSprites.Place(PlaceCityLabels(FCities, FView, FLabelFont), FLabelFont, dpr);
  FStaticView = FView;
  FFilledLayersStale = true;
}

const QImage& TMapView::Background() {
  if (FAreaFills.empty()) return FStaticLayers;
  if (FFilledLayersStale) {
    FFilledLayers = FStaticLayers;
    QPainter painter(&FFilledLayers);  // detaches: the static layers stay as they are
    DrawAreaFills(painter);
    FFilledLayersStale = false;
  }
  return FFilledLayers;
}

void TMapView::DrawAreaFills(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing);
  for (const auto& [code, rgb] : FAreaFills) {
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(MapStyle::AreaFillOpacity);
    // The area as the clip of a rectangle's fill: the same antialiased edge, in about half the time of
    // filling the path itself when the area covers the screen.
    const QPainterPath area = ScreenPathOf(FGeometry.Areas, code, FView);
    painter.save();
    painter.setClipPath(area);
    painter.fillRect(area.boundingRect(), color);
    painter.restore();
  }
}

void TMapView::DrawWaves(QPainter& painter) const {
  if (!FWaveCentre) return;
  const QPointF centre = LonLat(*FWaveCentre);
  DrawWaveFront(painter, FView, centre, FPRadiusKm, MapStyle::PWave, 0);
  DrawWaveFront(painter, FView, centre, FSRadiusKm, MapStyle::SWave, 0.12);
}

void TMapView::Draw(QPainter& painter) {
  FLastDrawRendered = !FStaticView || !(*FStaticView == FView);
  if (FLastDrawRendered) RenderStaticLayers();
  painter.drawImage(QPointF(0, 0), Background());
  DrawWaves(painter);
  DrawStationDiscs(painter, FView, FStations, FDiscSprites, StationRadius(FBaseRadius, FView.Zoom()));
  if (FEpicentre) DrawEpicentreCross(painter, FView, LonLat(*FEpicentre));
  DrawLabelSprites(painter, FLabels);
  DrawAreaLabels(painter, FView, FAreaLabels, FAreaLabelFont);
  if (FHypocentre) DrawHypocentreStar(painter, FView, LonLat(*FHypocentre));
  if (FPlace) DrawPlacePin(painter, FView, LonLat(*FPlace));
  DrawLegend(painter);
}

// A hundred bars and a dozen texts that change only with the kind shown and the viewport.
void TMapView::DrawLegend(QPainter& painter) {
  if (FLegend.Ticks.empty()) return;
  const QRectF box = LegendBox(FView.Size());
  QString key = FLegend.Title;
  for (const TLegendTick& tick : FLegend.Ticks) key += u'|' + QString::number(tick.Scale) + u'=' + tick.Text;
  FLegendSprite.Draw(painter, box.adjusted(-1, -1, 1, 1), FView.DevicePixelRatio(), key,
                     [&](QPainter& sprite) { ::DrawLegend(sprite, box, FLegend); });
}

TOverlayLayout TMapView::ArrangeOverlays(const TOverlaySizes& sizes) {
  const TOverlayLayout layout = OverlayLayout(FLayoutState, sizes);
  FLayoutRect = layout.ViewRect;
  FRaster.SetView(FLayoutRect, FLayoutState == NormalLayoutState);
  return layout;
}
