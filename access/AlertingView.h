#pragma once
// The one place where hand-overs become alerts: a view that stands between the acquisition threads and
// the real view (the window, or the headless recorder). Every hand-over goes on to the inner view
// unchanged; the report, the warning's end and the place's intensity also feed the decider, and each
// event it decides goes to the sink. The event goes out before the inner view draws, so a slow repaint
// never delays a sound. Runs on the user-interface thread like every hand-over.
//
// The frame clock's published time shift tells a replay from the present: a report or place value
// handed over while a replay plays is decided as replayed, and every change of timeline (a replay
// starting, or the return to live) makes the decider forget its report sequences, so that a replay of a
// quake already seen alerts again and the present starts clean after it.

#include <functional>

#include "AlertDecider.h"
#include "TrevlinView.h"

// Milliseconds of the steady clock: alert times must not jump when NTP sets the program's clock.
std::int64_t SteadyMilliseconds();

class TAlertingView : public TTrevlinView {
 public:
  using TSink = std::function<void(const TAlertEvent&)>;
  using TMillisecondClock = std::function<std::int64_t()>;

  TAlertingView(TTrevlinView& inner, TAlertDecider& decider, TSink sink, TMillisecondClock clock = SteadyMilliseconds);

  void UpdateTrevlinSpots(const TSpotList& list, TDateTime dateTime, TTrevlinIndex trevlinIndex) override;
  void ShowSpotDrawTime(std::int64_t milliseconds) override;
  void UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) override;
  void UpdateEstShindo(int scale, TAlphaColor color) override;
  void UpdateEEWDetails(const TEEWRec& rec) override;
  void ResetEEWDetails() override;
  void UpdatePSWaves(const TPsWavesInfo& info) override;
  void UpdateNTPDisplay(const QString& time, const QString& offset, const QString& count) override;
  void UpdateJmaInfo(const TJmaInfo& info) override;
  // The intensity rank (1..9) from which JMA's earthquake reports are told.
  void SetJmaReportClass(int reportClass) { FJmaReportClass = reportClass; }

 private:
  void Pass(const std::optional<TAlertEvent>& event) const;
  // Whether the input now handed over is a replayed one; forgets the sequences on a new timeline.
  bool Replayed();

  TTrevlinView& FInner;
  TAlertDecider& FDecider;
  TSink FSink;
  TMillisecondClock FClock;
  std::uint64_t FTimeline = 0;  // the timeline of the last report or place value, 0 live
  int FJmaReportClass = 3;
};
