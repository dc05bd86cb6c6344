#pragma once
// The alert decisions, free of widgets and of any clock: fed with what the window is handed (each new
// EEW report, the warning's end, the real-time intensity at the place) and the time, it says which of
// them deserve an alert and which sound may start.
//
// Events, each at most once:
// - the first report of a sequence (report id, compared without case): aeForecast or aeWarning by its
//   alert flag;
// - a later report of that sequence that turns it into a warning or raises its maximum intensity class
//   above the highest announced: aeUpgrade (a report that does both is one event);
// - a cancel report: aeCancel, notified without sound; later reports of the sequence say nothing;
// - reports with a number not above the highest seen for their sequence say nothing;
// - only the MaxSequences most recently started sequences are remembered: a report of an older one
//   counts as the first of a new sequence (a service that sends a new id every second must not grow the
//   memory for ever);
// - the warning's end after any report: aeEnd, no sound and no notification (the tray's tooltip shows it);
// - the intensity class at the place at or above the threshold: aeShaking, at most once per 60 s for as
//   long as it stays there.
// Training reports give the same events marked Training, labelled "訓練", with the forecast sound at most.
// Reports and place values of a replay give the same events marked Replayed, labelled "再生" (a training
// report keeps "訓練"), with "再生" in the title and the forecast sound at most: a replay of a past quake
// must never be taken for one happening now.
//
// Sound rate limit (one sound per 3 s, the strongest wins, never waiting): a sound starts at once when no
// sound started in the last 3 s, or when it is stronger than the last one started (it cuts that one off
// and the 3 s start again from it). An equal or weaker sound within 3 s of the last start is dropped,
// not postponed: its event still goes out (notification, trace) with StartSound false.

#include <QString>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "AlertEvent.h"
#include "Records.h"
#include "Settings.h"

inline constexpr std::int64_t AlertSoundGapMs = 3000;
inline constexpr std::int64_t ShakingRepeatMs = 60000;
inline constexpr std::size_t MaxSequences = 64;

class TAlertDecider {
 public:
  // The threshold is an intensity class 0..9 as ScaleToClass gives it (3 is intensity 3, 5 is 5弱).
  explicit TAlertDecider(int shakingClass = TAlertSettings{}.ShakingClass);
  void SetShakingClass(int shakingClass);

  // Times are milliseconds of any clock that never steps back; only differences are used. `replayed`
  // says that the input comes from a replay, not from the service's present.
  std::optional<TAlertEvent> OnReport(const TEEWRec& rec, std::int64_t nowMs, bool replayed = false);
  std::optional<TAlertEvent> OnEnd();
  // The place's real-time scale index (-1 without a value) as UpdateShindoList hands it over.
  std::optional<TAlertEvent> OnPlaceScale(int scale, std::int64_t nowMs, bool replayed = false);
  // Every report is new again, and the shaking at the place may alert at once: what a replay plays, or
  // the present after it, is none of what was decided before it.
  void ForgetSequences();

  // "静穏" when no warning is in force, otherwise the label and region of the last EEW event
  // ("警報 三陸沖"): the tray's tooltip.
  QString StateText() const;

 private:
  struct TSequence {
    int HighestNo = 0;
    bool Warned = false;
    int MaxClass = -1;
    bool Cancelled = false;
  };
  std::optional<TAlertKind> SequenceEvent(const TEEWRec& rec, int maxClass);
  TAlertEvent Sounded(TAlertEvent event, std::int64_t nowMs);

  int FShakingClass;
  std::map<QString, TSequence> FSequences;
  std::deque<QString> FStartOrder;  // the keys of FSequences, oldest started first
  bool FInForce = false;
  QString FStateText;
  QString FLastRegion;
  std::optional<std::int64_t> FLastShakingMs;
  std::optional<std::int64_t> FLastSoundMs;
  TAlertSound FLastSound = asNone;
};
