/*
 * Turns a downloaded body into a monitor image, then reads one pixel per station into that
 * station's colour and scale. On acceleration images each station also feeds its rolling average,
 * and AveragedScale keeps only readings that stand clearly above that average.
 */
#include "SpotScan.h"

#include <algorithm>

#include "ColorScale.h"
#include "MonitorGif.h"

namespace {

constexpr qsizetype MinImageBytes = 1024;

}  // namespace

TMonitorImageStatus DecodeMonitorImage(const QByteArray* body, QImage& image) {
  // Cleared first, so a null or short body returns with an empty image.
  image = QImage();
  if (!body || body->size() <= MinImageBytes) return TMonitorImageStatus::NoImage;
  switch (DecodeMonitorGif(*body, image)) {
    case TMonitorGifStatus::Ok:
      return TMonitorImageStatus::Ok;
    case TMonitorGifStatus::OtherSize:
      return TMonitorImageStatus::OtherSize;
    case TMonitorGifStatus::Undecodable:
      break;
  }
  return TMonitorImageStatus::Undecodable;
}

TSpotScanResult ScanSpots(const QImage& image, TSpotList& spots, TTrevlinIndex kind, TDateTime dateTime,
                          const TSpotScanSettings& settings, const std::function<bool()>& shouldStop) {
  TSpotScanResult result;
  const bool acceleration = kind == KIacmap_s;
  for (const auto& spot : spots) {
    if (shouldStop && shouldStop()) {
      result.Stopped = true;
      return result;
    }
    const TPoint p = spot->ScanPoint;
    if (p.X < 0 || p.Y < 0 || p.X >= image.width() || p.Y >= image.height()) {
      result.Error = QStringLiteral("station %1 reads pixel (%2, %3) outside the %4 x %5 image")
                         .arg(spot->Index)
                         .arg(p.X)
                         .arg(p.Y)
                         .arg(image.width())
                         .arg(image.height());
      return result;
    }
    spot->Color = reinterpret_cast<const TAlphaColor*>(image.constScanLine(p.Y))[p.X];
    spot->AveragedScale = 0;
    // Grey pixels get Scale -1 and are neither counted nor averaged.
    if (IsGreyColor(spot->Color)) {
      spot->Scale = -1;
      continue;
    }
    spot->Scale = ColorToIndexScale(spot->Color);
    // Other image kinds stop after the scale, and their AveragedScale stays 0.
    if (!acceleration) continue;
    ++result.Count;
    if (!settings.FreezeAverages) spot->Average.Add(spot->Scale, dateTime);
    const int average = spot->Average.CalcAverage();
    // Example: with an average of 20 and a threshold of 8, a Scale of 29 is kept and a Scale of 28
    // gives 0.
    spot->AveragedScale = spot->Scale > average + settings.NoiseThreshold ? spot->Scale : 0;
  }
  result.Complete = true;
  return result;
}

void SortSpotsByScale(TSpotList& spots) {
  // std::sort is not stable, so stations of equal scale may change order among themselves.
  std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a->Scale < b->Scale; });
}

void SortSpotsByIndex(TSpotList& spots) {
  std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a->Index < b->Index; });
}
