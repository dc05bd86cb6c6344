/*
 * Decodes arbitrary bytes as a monitor GIF and checks that the intensity read at the fuzz place
 * stays within -1..99.
 */
#include "EstShindoScan.h"
#include "FuzzPlace.h"
#include "FuzzTargets.h"
#include "MonitorGif.h"
#include "NearestSpots.h"
#include "SpotList.h"

void FuzzEstShindo(const QByteArray& bytes) {
  PrepareFuzzing();
  QImage image;
  if (DecodeMonitorGif(bytes, image) != TMonitorGifStatus::Ok) return;
  // The static is initialised on the first call only, so later inputs reuse these nearest
  // stations.
  static const TNearestSpots nearest = [] {
    TSpotList spots = GetSpotList();
    TNearestSpots found{};
    ComputeNearestSpots(spots, FuzzPlace(), found);
    return found;
  }();
  const TEstShindoValue value = ReadEstShindo(image, GeoToGrid(FuzzPlace()), nearest);
  FuzzCheck(value.Scale >= -1 && value.Scale <= 99, "a scale index or none");
}
