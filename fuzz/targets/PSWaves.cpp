/*
 * Decodes the bytes as a monitor GIF, lays the picture onto the shared grids, and runs the wave
 * scan and the epicentre calculation for the settings' default place.
 */
#include "FuzzPlace.h"
#include "FuzzTargets.h"
#include "MaskArray.h"
#include "MonitorGif.h"
#include "PSWavesScan.h"

void FuzzPSWaves(const QByteArray& bytes) {
  PrepareFuzzing();
  QImage image;
  if (DecodeMonitorGif(bytes, image) != TMonitorGifStatus::Ok) return;
  static TPSWavesGrids grids;
  FuzzCheck(BitmapToByteArray(image, MaskArray, grids), "a decoded picture lies on the grid");
  TPsWavesInfo info;
  ScanSPE(grids, info);
  // As the polling thread does: the scanned cross, or else the report's epicentre.
  if (info.Epicenter != TPoint{})
    info.EpicenterF = GridToGeo(info.Epicenter);
  else
    info.Epicenter = GeoToGrid(info.EpicenterF = {139.9f, 36.1f});
  // The response time is 30 s after the base time, because TDateTime counts in days.
  const TPSWavesContext context{GeoToGrid(FuzzPlace()), FuzzPlace(), 45000.5, 45000.5 + 30.0 / 86400};
  QString error;
  CalcPSWavesWithEpicenter(info, context, error);
  PSWavesDebugLine(context.ResponseTime, info, 100, 60);
}
