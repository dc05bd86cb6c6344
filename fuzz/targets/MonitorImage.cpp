#include "AreaIntensity.h"
#include "AreaList.h"
#include "FuzzTargets.h"
#include "Grid.h"
#include "SpotList.h"
#include "SpotScan.h"

void FuzzMonitorImage(const QByteArray& bytes) {
  PrepareFuzzing();
  QImage image;
  const TMonitorImageStatus status = DecodeMonitorImage(&bytes, image);
  FuzzCheck((status == TMonitorImageStatus::Ok) != image.isNull(), "a picture exactly when it decodes");
  if (status != TMonitorImageStatus::Ok) return;
  FuzzCheck(image.width() == ImageWidth && image.height() == ImageHeight, "only 352 x 400 pictures decode");
  // Every input starts from the stations as loaded (a copy of the master list, no parsing): kept across
  // inputs, the averages would add the same second again and again until their sums overflow, and a
  // finding would depend on the inputs before it. The areas start over in AggregateAreas.
  TSpotList spots = GetSpotList();
  static TAreaList areas = GetAreaList();
  for (const TTrevlinIndex kind : {KIacmap_s, KIjma_s}) {
    const TSpotScanResult result = ScanSpots(image, spots, kind, 45000.5, {}, {});
    FuzzCheck(result.Complete, "every station's pixel lies inside the picture");
  }
  SortSpotsByScale(spots);
  SortSpotsByIndex(spots);
  AggregateAreas(spots, areas, 30);
  SortAreaList(areas);
  CountListedAreas(areas, 30);
}
