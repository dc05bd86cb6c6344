#pragma once
// The map of the window, free of widgets: what it shows (land, borders, labels, stations, wave fronts,
// epicentre, place, area fills, legend), its view (zoom, pan, device pixel ratio, the layout state with the
// overlays' places), the service's picture style beside the vector one, and the drawing of the whole map
// onto any painter. The static layers (land, borders, and the labels as small images) are kept
// for the current view and reused while it does not change, and so are they with the area fills over
// them while the fills stand too, so a second's repaint draws only that image and the layers that move.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "AreaLabels.h"
#include "CityLabels.h"
#include "MapAttribution.h"
#include "MapGeometry.h"
#include "MapLegend.h"
#include "MapSprite.h"
#include "MapViewport.h"
#include "OverlayLayout.h"
#include "RasterMap.h"
#include "Records.h"
#include "StationDiscs.h"

class TMapView {
 public:
  // The built-in shapes and city labels.
  TMapView();
  TMapView(const TMapGeometry& geometry, std::vector<TCityLabel> cities);

  void SetViewport(QSizeF logicalSize, qreal devicePixelRatio);
  void ShowWholeCountry();
  void ZoomAt(QPointF screen, double factor);
  void PanBy(QPointF screenDelta);
  // The grid rectangle as large as fits, with a margin of logical pixels.
  void FrameGridRect(const QRectF& grid, double margin = 16);
  const TMapViewport& Viewport() const { return FView; }
  QRectF VisibleGridRect() const { return FView.VisibleGridRect(); }
  QPointF GridToScreen(QPointF grid) const { return FView.GridToScreen(grid); }
  QPointF ScreenToGrid(QPointF screen) const { return FView.ScreenToGrid(screen); }
  TPoint ScreenToGridPixel(QPointF screen) const { return FView.ScreenToGridPixel(screen); }

  // The layout state (one of the service's four views) and, for overlays of the given sizes, their places
  // and the grid rectangle in view, which the picture style shows and the compact vector map frames.
  void SetLayoutState(int state) { FLayoutState = state; }
  int LayoutState() const { return FLayoutState; }
  TOverlayLayout ArrangeOverlays(const TOverlaySizes& sizes);
  QRect LayoutRect() const { return FLayoutRect; }
  // The service's picture style of the same map.
  TRasterMap& Raster() { return FRaster; }
  const TRasterMap& Raster() const { return FRaster; }

  // Copies what it draws of the stations: their position and the value to show.
  void SetStations(const TSpotList& list, int minScale, int baseRadius, bool useAverage);
  void SetPlace(std::optional<TPointF> lonLat);
  void SetEpicentre(std::optional<TPointF> lonLat);
  void SetWaves(std::optional<TPointF> epicentre, double pRadiusKm, double sRadiusKm);
  // Areas by code, each filled in its colour at low opacity.
  void SetAreaFills(std::vector<std::pair<QString, QRgb>> fills);
  // JMA's observed intensity: the class text of each area and the hypocentre (the areas' fills come with
  // SetAreaFills).
  void SetObservedIntensity(std::optional<TPointF> hypocentre, std::vector<TAreaLabel> labels);
  const std::vector<TAreaLabel>& ObservedAreas() const { return FAreaLabels; }
  std::optional<TPointF> Hypocentre() const { return FHypocentre; }
  // The kind shown (TTrevlinIndex); out of range hides the legend.
  void SetLegend(int trevlinIndex);

  // The whole map for the viewport; the painter's coordinates are the viewport's logical pixels.
  void Draw(QPainter& painter);
  // Whether the static layers were drawn anew by the last Draw (for tests of the cache).
  bool LastDrawRenderedStaticLayers() const { return FLastDrawRendered; }

 private:
  void RenderStaticLayers();
  // The static layers, with the area fills over them when there are any.
  const QImage& Background();
  void DrawAreaFills(QPainter& painter) const;
  void DrawWaves(QPainter& painter) const;
  void DrawLegend(QPainter& painter);

  const TMapGeometry& FGeometry;
  std::vector<TCityLabel> FCities;
  QFont FLabelFont;
  TMapViewport FView;

  QImage FStaticLayers;
  // Drawn over the stations and fronts, so that no disc hides a city's name.
  std::vector<TLabelSprite> FLabels;
  TLabelSprites FLabelSprites;
  TMapAttribution FAttribution;
  std::optional<TMapViewport> FStaticView;  // the view FStaticLayers was drawn for
  // A translucent, antialiased fill over much of the screen costs more than the rest of a repaint.
  QImage FFilledLayers;
  bool FFilledLayersStale = true;
  bool FLastDrawRendered = false;

  std::vector<TStationDisc> FStations;
  TDiscSprites FDiscSprites;
  int FBaseRadius = 4;
  std::optional<TPointF> FPlace, FEpicentre, FWaveCentre;
  double FPRadiusKm = 0, FSRadiusKm = 0;
  std::vector<std::pair<QString, QRgb>> FAreaFills;
  std::optional<TPointF> FHypocentre;
  std::vector<TAreaLabel> FAreaLabels;
  QFont FAreaLabelFont;
  TLegendScale FLegend;
  TMapSprite FLegendSprite;

  int FLayoutState = NormalLayoutState;
  QRect FLayoutRect;
  TRasterMap FRaster;
};
