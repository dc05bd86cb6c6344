/*
 * Wraps the inner view so that the EEW report, the warning's end and the place's scale are offered
 * to the decider first, and any event it returns goes to the sink. Every hand-over then reaches
 * the inner view unchanged. Replayed runs before each decision and reads the frame clock's
 * published time shift.
 */
#include "AlertingView.h"

#include <chrono>

#include "JmaAlert.h"
#include "TimeShift.h"

std::int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TAlertingView::TAlertingView(TTrevlinView& inner, TAlertDecider& decider, TSink sink, TMillisecondClock clock)
    : FInner(inner), FDecider(decider), FSink(std::move(sink)), FClock(std::move(clock)) {}

void TAlertingView::Pass(const std::optional<TAlertEvent>& event) const {
  if (event && FSink) FSink(*event);
}

bool TAlertingView::Replayed() {
  const TTimeShift shift = PublishedTimeShift();
  if (shift.Timeline != FTimeline) {
    // The sequences are forgotten before the caller asks the decider, so the input that reveals
    // the new timeline is already judged as the first of its sequence.
    FDecider.ForgetSequences();
    FTimeline = shift.Timeline;
  }
  return !shift.Live();
}

void TAlertingView::UpdateTrevlinSpots(const TSpotList& list, TDateTime dateTime, TTrevlinIndex trevlinIndex) {
  FInner.UpdateTrevlinSpots(list, dateTime, trevlinIndex);
}

void TAlertingView::ShowSpotDrawTime(std::int64_t milliseconds) { FInner.ShowSpotDrawTime(milliseconds); }

void TAlertingView::UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) {
  Pass(FDecider.OnPlaceScale(scale, FClock(), Replayed()));
  FInner.UpdateShindoList(areas, areaListCount, scale, color);
}

void TAlertingView::UpdateEstShindo(int scale, TAlphaColor color) { FInner.UpdateEstShindo(scale, color); }

void TAlertingView::UpdateEEWDetails(const TEEWRec& rec) {
  Pass(FDecider.OnReport(rec, FClock(), Replayed()));
  FInner.UpdateEEWDetails(rec);
}

void TAlertingView::ResetEEWDetails() {
  // Example: a live warning is in force and a replay starts. Replayed moves FTimeline off 0, so
  // the end event is dropped. OnEnd still runs, so the decider sees the warning's end.
  const std::uint64_t timeline = FTimeline;
  Replayed();
  // A warning of the timeline just left (a replay that ended, the present left for a replay) ends with it,
  // quietly: its events belong to that timeline, not to the one in force.
  const std::optional<TAlertEvent> end = FDecider.OnEnd();
  if (FTimeline == timeline) Pass(end);
  FInner.ResetEEWDetails();
}

void TAlertingView::UpdatePSWaves(const TPsWavesInfo& info) { FInner.UpdatePSWaves(info); }

void TAlertingView::UpdateNTPDisplay(const QString& time, const QString& offset, const QString& count) {
  FInner.UpdateNTPDisplay(time, offset, count);
}

void TAlertingView::UpdateJmaInfo(const TJmaInfo& info) {
  // JMA information skips Replayed and the decider. Its event depends only on the information and
  // the report class set here (3 unless changed).
  Pass(JmaAlertFor(info, FJmaReportClass));
  FInner.UpdateJmaInfo(info);
}
