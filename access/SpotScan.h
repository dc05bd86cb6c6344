#pragma once
// One real-time image of the monitor service read into a station list: each station's pixel gives its
// colour and scale index, and on acceleration images a rolling average tells shaking from noise.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

#include "Records.h"

enum class TMonitorImageStatus { Ok, NoImage, Undecodable, OtherSize };

// Decodes a response body into a real-time image. A body of 1024 bytes or fewer is one of the
// service's short error answers and is never decoded.
TMonitorImageStatus DecodeMonitorImage(const QByteArray* body, QImage& image);

struct TSpotScanSettings {
  // While a warning is in force the averages stay as they are, so that the shaking does not
  // become the baseline it is measured against.
  bool FreezeAverages = false;
  int NoiseThreshold = 8;
};

struct TSpotScanResult {
  bool Complete = false;  // every station was scanned
  bool Stopped = false;   // the thread is stopping; nothing is counted
  int Count = 0;          // stations whose pixel had a scale colour (acceleration images only)
  QString Error;          // why the scan ended at a station, when it did
};

// Scans every station in list order. A station whose pixel lies outside the image ends the scan with
// an error; the stations after it keep their previous values.
TSpotScanResult ScanSpots(const QImage& image, TSpotList& spots, TTrevlinIndex kind, TDateTime dateTime,
                          const TSpotScanSettings& settings, const std::function<bool()>& shouldStop);

// Weakest first: the window draws in list order, so stronger stations end up on top.
void SortSpotsByScale(TSpotList& spots);
void SortSpotsByIndex(TSpotList& spots);
