#pragma once
// The map in the service's picture style, free of widgets: the base map built from the service's own map,
// the station and wave layers drawn over it each second, the place marker, and the islands' inset of the
// normal view. The layers are composed into the main picture and the part in view only when someone looks
// at them, so a window that shows the vector map pays nothing for them but the layers' own drawing.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSizeF>

#include "MapImages.h"
#include "Types.h"

class TRasterMap {
 public:
  TRasterMap();

  // The base map and the city labels on it; until it is set, nothing of this map is shown.
  void SetBaseMap(QImage map);
  bool Ready() const { return FReady; }
  const QImage& BaseMap() const { return FBaseMap; }
  // Every layer freed (the window is closing).
  void Release();

  // The layers the window draws into; asking for one counts as changing it.
  QImage& StationLayer();
  QImage& WavesLayer();
  const QImage& StationLayerShown() const { return FStations; }
  // The stations' layer emptied; true when it held stations (it is emptied once until drawn again).
  bool ClearStations();

  void SetMarker(QImage marker);
  void SetPlace(TPoint gridPoint);
  // During a warning the wave layer shows and the islands' inset does not: in the normal view without a
  // warning the islands show as an inset, as on the service's own map.
  void SetWarning(bool warning);
  // The layout's rectangle of the main picture and whether the layout is the normal one (with the inset).
  void SetView(const QRect& viewRect, bool normalLayout);
  // The inset follows a time box whose bottom row is clockBottom.
  void PlaceInsetBelow(int clockBottom);
  const TInset& Inset() const { return FInset; }

  // The layers over each other (grid-sized), and the part in view (352 x 400); composed when stale.
  const QImage& MainImage();
  const QImage& FramedImage();
  // A point of a paint box of the given size to the grid pixel it shows.
  TPoint ViewPointToGrid(QPointF point, QSizeF paintBox) const;

 private:
  void Compose();

  QImage FMain, FFramed, FBaseMap, FStations, FWaves, FMarker;
  bool FReady = false;
  bool FStale = true;
  bool FStationsCleared = false;
  bool FWarning = false;
  bool FNormalLayout = false;
  TPoint FPlace;
  QRect FViewRect;
  TInset FInset;
};
