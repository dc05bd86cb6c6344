/*
 * Supplies the P/S-wave polling thread's hooks: requests go out while EEWActive holds, and each
 * newer response second is decoded, scanned for the cross and fronts, given an epicentre and
 * turned into distances before it is handed to the view. When no cross is found, the latest
 * report's epicentre is used, after waiting for a report at least as new as the image. In debug
 * mode each analysis saves pictures and adds a line to FWavesList. That list is written to a file
 * at the first turn after the warning ends.
 */
#include "PSWavesAccess.h"

#include <QDir>
#include <QFile>
#include <exception>

#include "AccessGlobals.h"
#include "Clock.h"
#include "DateTime.h"
#include "Folders.h"
#include "Grid.h"
#include "Log.h"
#include "MaskArray.h"
#include "MonitorGif.h"
#include "PollingTurn.h"
#include "TextLines.h"
#include "TravelTime.h"

namespace {

// The report of a warning may reach us after the first images of it: wait that long for it.
constexpr std::chrono::milliseconds ReportWaitStep{50};
// Eleven steps of 50 ms let the report lag the image by about 550 ms in all.
constexpr int ReportWaitSteps = 11;

// Saves a picture into a folder made on the way; a line in "Error.log" when it cannot.
void SavePicture(const QImage& picture, const QString& folder, const QString& fileName) {
  const QString path = folder + QLatin1Char('/') + fileName;
  if (!QDir().mkpath(folder) || !picture.save(path, "PNG"))
    AddErrorLog(QStringLiteral("TPSWavesAccess.IfDebug"), QStringLiteral("cannot write ") + path);
}

}  // namespace

TPSWavesAccess::TPSWavesAccess(TTrevlinView* view)
    : TPollingThread(view, akPSWaves, QStringLiteral("TPSWavesAccess.Execute"), &PSWavesCount) {}

QString TPSWavesAccess::BuildPSWavesURL(TDateTime dateTime) {
  return BuildMonitorImageURL(QStringLiteral("/data/map_img/PSWaveImg/eew/%Date%/%DateTime%.eew.gif"), dateTime);
}

void TPSWavesAccess::BeginTurn() {
  // Saved once EEWActive has gone false, so a warning's lines are written together after it ends.
  if (!EEWActive.load() && IsDebug.load() && !FWavesList.isEmpty()) SaveWavesList();
}

void TPSWavesAccess::HandleResponse(const TResponseRec& response) {
  // EEWActive is tested first, so no second is taken outside a warning; Take then drops a second
  // not newer than the last one analysed.
  if (EEWActive.load() && FPSWavesSecond.Take(response.DateTime)) DoPSWaves(response);
}

bool TPSWavesAccess::Requesting() const { return EEWActive.load(); }

void TPSWavesAccess::IssueRequests(const TFrameSecond& frame) {
  IssueRequest(frame, BuildPSWavesURL(frame.Second), akPSWaves);
}

void TPSWavesAccess::SaveWavesList() {
  const QString path = AppFolder() + QLatin1Char('/') + FormatDateTime(QStringLiteral("hhnnss"), AdjustedNow()) +
                       QStringLiteral("PSWaves.txt");
  QFile file(path);
  // A UTF-8 byte-order mark goes before the joined lines.
  const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + JoinLines(FWavesList).toUtf8();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    AddErrorLog(QStringLiteral("TPSWavesAccess.Execute"), QStringLiteral("cannot write ") + path);
  // Cleared even when the file could not be written: the lines of one warning are not kept for the next.
  FWavesList.clear();
}

void TPSWavesAccess::DoPSWaves(const TResponseRec& response) {
  if (!response.Stream) return;
  try {
    TPsWavesInfo info;
    if (!BitmapToByteArray(response)) return;
    ScanSPE(info);
    // The scan walks the grid, so a stop request is honoured before the report is read.
    if (ShouldStop()) return;
    TEEWRec eew = LatestEEW();
    // ScanSPE leaves Epicenter at (0, 0) when no cross was found, so (0, 0) means missing here.
    if (info.Epicenter != TPoint{}) {
      info.EpicenterF = GridToGeo(info.Epicenter);
      info.EpicenterScanned = true;
    } else {
      info.EpicenterScanned = false;
      // The wait refreshes eew, so the epicentre and origin time used below come from the report
      // that caught up with the image.
      if (!WaitForReportEpicenter(response.DateTime, eew)) return;
      info.EpicenterF = eew.EpicenterF;
      info.Epicenter = GeoToGrid(info.EpicenterF);
    }
    // On false (no epicentre, or the place on the epicentre's pixel) the view keeps its previous
    // result.
    if (!CalcPSWavesWithEpicenter(info, eew, response.DateTime)) return;
    HandOver([&] { FView->UpdatePSWaves(info); });
    if (!ShouldStop() && IsDebug.load()) IfDebug(response, info, eew);
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TPSWavesAccess.DoPSWaves"), e);
  }
}

bool TPSWavesAccess::WaitForReportEpicenter(TDateTime responseTime, TEEWRec& eew) {
  // Loops while the image is newer than the report's TrevlinTime; each pass sleeps one step and
  // rereads the latest report.
  for (int waits = 0; responseTime > eew.TrevlinTime; ++waits) {
    // Tested before sleeping: waits 0 to 10 sleep, and at 11 it gives up, so there are at most 11
    // sleeps.
    if (waits == ReportWaitSteps) {
      if (IsDebug.load())
        AddLog(ltDebug, QStringLiteral("TPSWavesAccess.DoPSWaves"), QStringLiteral("Epicenter Error"));
      return false;
    }
    Sleep(ReportWaitStep);
    if (ShouldStop()) return false;
    eew = LatestEEW();
  }
  return true;
}

bool TPSWavesAccess::BitmapToByteArray(const TResponseRec& response) {
  // A missing stream is treated as undecodable and logged the same way.
  const TMonitorGifStatus status =
      response.Stream ? DecodeMonitorGif(*response.Stream, FOrgBitmap) : TMonitorGifStatus::Undecodable;
  if (status == TMonitorGifStatus::Undecodable)
    AddErrorLog(QStringLiteral("BitmapToByteArray"), QStringLiteral("the image does not decode"));
  // Any other size (the 1 x 1 answer outside a warning) is not analysed.
  return status == TMonitorGifStatus::Ok && ::BitmapToByteArray(FOrgBitmap, MaskArray, FGrids);
}

void TPSWavesAccess::ScanSPE(TPsWavesInfo& info) { ::ScanSPE(FGrids, info); }

bool TPSWavesAccess::CalcPSWavesWithEpicenter(TPsWavesInfo& info, const TEEWRec& eew, TDateTime responseTime) {
  const TPlace place = CurrentPlace();
  // The report's origin time drives the travel time. When it is 0, the travel time is 0 and
  // ArrivalSec becomes 999999.
  const TPSWavesContext context{place.GridPoint, place.Point, eew.OriginTIme, responseTime};
  QString error;
  const bool done = ::CalcPSWavesWithEpicenter(info, context, error);
  // Only the scale problem sets an error; a missing epicentre returns false without a log line.
  if (!error.isEmpty()) AddErrorLog(QStringLiteral("TPSWavesAccess.CalcPSWavesWithEpicenter"), error);
  return done;
}

void TPSWavesAccess::IfDebug(const TResponseRec& response, const TPsWavesInfo& info, const TEEWRec& eew) {
  try {
    const TDateTime t = response.DateTime;
    // The pictures need a report id for their folder; without one only the debug line is added.
    if (!eew.ReportID.isEmpty()) {
      // The id is text from the network: only a safe name of it becomes part of a path.
      const QString folder = CaptureFolder() + QLatin1Char('/') + SafeFileName(eew.ReportID);
      const QString fileName = FormatDateTime(QStringLiteral("yyyymmdd-hhnnss"), t) + QStringLiteral(".png");
      // Both pictures share one file name. Their folders are the id's folder name with PS_Src or
      // PS_Ex appended.
      SavePicture(FOrgBitmap, folder + QStringLiteral("PS_Src"), fileName);
      if (ShouldStop()) return;
      SavePicture(ExtractedPicture(FGrids), folder + QStringLiteral("PS_Ex"), fileName);
    }
    if (ShouldStop()) return;
    float pDistance = 0, sDistance = 0;
    // The seconds since origin, run through the travel-time table at the report's depth, give the
    // distances the fronts should have reached, for comparison in the line.
    SecondToDistance(static_cast<float>(SecondsBetween(eew.OriginTIme, t)), eew.DepthInt, pDistance, sDistance);
    FWavesList.append(PSWavesDebugLine(t, info, pDistance, sDistance));
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TPSWavesAccess.IfDebug"), e);
  }
}
