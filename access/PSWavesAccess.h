#pragma once
// The P/S-wave thread: while a warning is in force, asks for each frame second's P/S-wave image,
// finds the epicentre's cross and the two wave fronts in it and hands what follows from them (radii,
// distances, seconds until the S wave reaches the user's place) to the window. In debug mode it also
// keeps the images, what it extracted from them and one text line per analysis.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include "PSWavesScan.h"
#include "PollingThread.h"
#include "Records.h"

class TPSWavesAccess : public TPollingThread {
 public:
  explicit TPSWavesAccess(TTrevlinView* view);

  // Empty when the monitor host is not configured.
  static QString BuildPSWavesURL(TDateTime dateTime);

  // One analysis; hands the result over when it succeeds.
  void DoPSWaves(const TResponseRec& response);
  // Decodes the image into FOrgBitmap and lays it onto the grids; false for an unreadable image or
  // one of another width.
  bool BitmapToByteArray(const TResponseRec& response);
  void ScanSPE(TPsWavesInfo& info);
  // With the place and the origin time of the given report.
  bool CalcPSWavesWithEpicenter(TPsWavesInfo& info, const TEEWRec& eew, TDateTime responseTime);
  // The debug pictures below the capture folder and the debug line.
  void IfDebug(const TResponseRec& response, const TPsWavesInfo& info, const TEEWRec& eew);

  const QStringList& WavesList() const { return FWavesList; }

 private:
  // Once a warning is over, its debug lines are saved.
  void BeginTurn() override;
  // Images are read, and asked for, only while a warning is in force.
  void HandleResponse(const TResponseRec& response) override;
  bool Requesting() const override;
  void IssueRequests(const TFrameSecond& frame) override;
  void ForgetTimeline() override { FPSWavesSecond.Forget(); }
  // When the epicentre cross is missing: the report's epicentre, once the report is at least as new
  // as the image. False when it does not catch up in time or the thread stops.
  bool WaitForReportEpicenter(TDateTime responseTime, TEEWRec& eew);
  void SaveWavesList();

  TNewestSecond FPSWavesSecond;
  TPSWavesGrids FGrids;
  QImage FOrgBitmap;
  QStringList FWavesList;
  TJoinOnDestroy FJoin{*this};
};
