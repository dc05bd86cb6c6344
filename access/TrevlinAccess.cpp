/*
 * Runs the per-second image work of the real-time thread. IssueRequests asks for the followed kind
 * and the intensity image. HandleResponse routes each answer by kind through its own newest-second
 * gate to the Do methods, which scan, sort and hand results to the view. Both paths share one
 * station list and reorder it: by scale before the spot hand-over, and back by Index before the
 * place lookup. ForgetTimeline clears the gates and restarts the averages.
 */
#include "TrevlinAccess.h"

#include <QElapsedTimer>
#include <exception>

#include "AccessGlobals.h"
#include "AreaIntensity.h"
#include "AreaList.h"
#include "Clock.h"
#include "DateTime.h"
#include "Log.h"
#include "PollingTurn.h"
#include "SpotList.h"
#include "SpotScan.h"

TTrevlinAccess::TTrevlinAccess(TTrevlinView* view) : TTrevlinAccess(view, GetSpotList(), GetAreaList()) {}

TTrevlinAccess::TTrevlinAccess(TTrevlinView* view, TSpotList spotList, TAreaList areaList)
    : TPollingThread(view, akTrevlin, QStringLiteral("TTrevlinAccess.Execute"), &ImageCount),
      FSpotList(std::move(spotList)),
      FAreaList(std::move(areaList)) {
  const TDateTime now = AdjustedNow();
  for (const auto& spot : FSpotList) spot->Average.Create(now);
}

QString TTrevlinAccess::BuildTrevlinURL(TDateTime dateTime, int trevlinIndex) {
  // Out-of-range kinds return an empty string before the name table below is indexed.
  if (trevlinIndex < 0 || trevlinIndex >= TrevlinIndexCount) return {};
  QString path = QStringLiteral("/data/map_img/RealTimeImg/%TrevlinIndex%/%Date%/%DateTime%.%TrevlinIndex%.gif");
  // QString::replace swaps every occurrence, so both places of the kind token get the same name.
  path.replace(QStringLiteral("%TrevlinIndex%"), QString::fromLatin1(TrevlinIndexURLStr[trevlinIndex]));
  return BuildMonitorImageURL(path, dateTime);
}

void TTrevlinAccess::ForgetTimeline() {
  FTrevlinSecond.Forget();
  FRealShindoSecond.Forget();
  // The averages start over: minutes of another time are no baseline for these.
  for (const auto& spot : FSpotList) spot->Average.Create(0);
}

void TTrevlinAccess::HandleResponse(const TResponseRec& response) {
  if (response.AccessKind != akTrevlin) return;
  // When the intensity image is the followed kind it takes this first branch, and DoMainTrevlin
  // then runs the area step itself.
  if (response.TrevlinIndex == CurrentTrevlinIndex.load()) {
    if (FTrevlinSecond.Take(response.DateTime)) DoMainTrevlin(response);
  } else if (response.TrevlinIndex == KIjma_s) {
    if (FRealShindoSecond.Take(response.DateTime)) DoRealShindoTrevlin(response, false);
  }
  // Any other kind is one the user has just left: dropped.
}

void TTrevlinAccess::IssueRequests(const TFrameSecond& frame) {
  const int followed = CurrentTrevlinIndex.load();
  IssueRequest(frame, BuildTrevlinURL(frame.Second, followed), akTrevlin, static_cast<TTrevlinIndex>(followed));
  // The area list needs the real-time intensity image every second; when it is the followed kind,
  // the one image serves both.
  if (followed != KIjma_s) IssueRequest(frame, BuildTrevlinURL(frame.Second, KIjma_s), akTrevlin, KIjma_s);
}

bool TTrevlinAccess::UpdateSpotList(const TResponseRec& response) {
  QImage image;
  switch (DecodeMonitorImage(response.Stream.get(), image)) {
    case TMonitorImageStatus::Ok:
      break;
    case TMonitorImageStatus::Undecodable:
      AddErrorLog(QStringLiteral("TTrevlinAccess.Execute"),
                  QStringLiteral("the %1 image of %2 does not decode")
                      .arg(QString::fromLatin1(TrevlinIndexURLStr[response.TrevlinIndex % TrevlinIndexCount]),
                           FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), response.DateTime)));
      return false;
    case TMonitorImageStatus::NoImage:
    case TMonitorImageStatus::OtherSize:
      return false;
  }
  // Both settings are read once, so the whole scan sees a single value of each.
  const TSpotScanSettings settings{EEWActive.load(), NoiseThreshold.load()};
  const TSpotScanResult result =
      ScanSpots(image, FSpotList, response.TrevlinIndex, response.DateTime, settings, [this] { return ShouldStop(); });
  if (result.Stopped) return false;
  if (!result.Error.isEmpty()) AddErrorLog(QStringLiteral("TTrevlinAccess.UpdateSpotList"), result.Error);
  // Only acceleration images publish their station count.
  if (response.TrevlinIndex == KIacmap_s) SpotCount.exchange(result.Count);
  return result.Complete;
}

void TTrevlinAccess::DoMainTrevlin(const TResponseRec& response) {
  // The stopwatch runs only for acceleration frames, whose draw time alone is shown.
  const bool acceleration = response.TrevlinIndex == KIacmap_s;
  QElapsedTimer stopWatch;
  if (acceleration) stopWatch.start();
  if (!UpdateSpotList(response)) return;
  try {
    SortSpotsByScale(FSpotList);
    HandOver([&] {
      FView->UpdateTrevlinSpots(FSpotList, response.DateTime, response.TrevlinIndex);
      if (acceleration) FView->ShowSpotDrawTime(stopWatch.elapsed());
    });
    // Passing true skips a second scan of the same image; HandOver waits for the view, so the view
    // has finished with the list before it is reordered.
    if (!ShouldStop() && response.TrevlinIndex == KIjma_s) DoRealShindoTrevlin(response, true);
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TTrevlinAccess.DoMainTrevlin"), e);
  }
}

void TTrevlinAccess::DoRealShindoTrevlin(const TResponseRec& response, bool scanned) {
  if (!scanned && !UpdateSpotList(response)) return;
  try {
    // The minimum is read once, so aggregation and counting use the same value.
    const int minimum = MinShindoScale.load();
    AggregateAreas(FSpotList, FAreaList, minimum);
    if (ShouldStop()) return;
    SortAreaList(FAreaList);
    const int areaListCount = CountListedAreas(FAreaList, minimum);
    if (ShouldStop()) return;
    // Back to Index order, so that a list position is a station's Index again.
    SortSpotsByIndex(FSpotList);
    if (ShouldStop()) return;
    // The lookup finds the nearest station by its Index, which relies on the Index order restored
    // above.
    const TPlaceValue place = ValueAtPlace(FSpotList, CurrentPlace().Nearest);
    HandOver([&] { FView->UpdateShindoList(FAreaList, areaListCount, place.Scale, place.Color); });
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TTrevlinAccess.DoRealShindoTrevlin"), e);
  }
}
