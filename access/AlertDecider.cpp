/*
 * Turns EEW reports, report ends and the user's place intensity into alert events, or decides that
 * nothing should be announced. Reports are grouped into sequences by case-folded report ID, and at
 * most MaxSequences of them are kept, oldest evicted first. Each event gets a title and a label
 * that mark drills and replays, and their sound is capped at the forecast level. Report and
 * shaking events pass through Sounded, which decides whether a sound starts given the last sound's
 * level and time.
 */
#include "AlertDecider.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "ColorScale.h"

namespace {

const QString QuietText = QStringLiteral("静穏");
const QString EEWTitle = QStringLiteral("緊急地震速報");

// The class a report's maximum intensity names; -1 for "不明", an empty or any other text, which
// TextToScale reads as intensity 0.
int ReportedClass(const QString& maxShindo) {
  const int scale = TextToScale(maxShindo);
  // For example, "3" reads as a scale other than that of "0" and gets its class, and "0" itself
  // gets class 0 through the trimmed test. "不明" reads as the scale of "0" but is not "0", so it
  // gets -1.
  return scale != TextToScale(QStringLiteral("0")) || maxShindo.trimmed() == u"0" ? ScaleToClass(scale) : -1;
}

QString MagnitudeText(float magnitude) {
  // Non-finite or non-positive magnitudes give an empty text, which JoinPresent then drops; 6.5
  // gives "6.5".
  return std::isfinite(magnitude) && magnitude > 0 ? QString::number(static_cast<double>(magnitude), 'f', 1)
                                                   : QString();
}

QString JoinPresent(const QStringList& parts) {
  QStringList present;
  for (const QString& part : parts)
    if (!part.isEmpty()) present.append(part);
  return present.join(u' ');
}

// An empty part stays empty, so its prefix never stands alone: with no magnitude the message reads
// "region 最大震度5弱".
QString Prefixed(const QString& prefix, const QString& text) { return text.isEmpty() ? text : prefix + text; }

// What an event that is not the present's real thing says of itself in its title.
QStringList NotLiveMarks(const TAlertEvent& e) {
  QStringList marks;
  if (e.Replayed) marks.append(QStringLiteral("再生"));
  if (e.Training) marks.append(QStringLiteral("訓練"));
  return marks;
}

// "緊急地震速報（再生・警報）", "強い揺れ（再生）"; the head alone without parts.
QString Bracketed(const QString& head, const QStringList& parts) {
  return parts.isEmpty() ? head : head + u'（' + parts.join(u'・') + u'）';
}

// A drill or a replay is labelled as such and must never sound like the real thing.
void MarkNotLive(TAlertEvent& e, const QString& liveLabel) {
  // Training takes precedence over replayed for the label; the sound is capped by enum order at
  // asForecast.
  e.Label = e.Training ? QStringLiteral("訓練") : e.Replayed ? QStringLiteral("再生") : liveLabel;
  if (e.Training || e.Replayed) e.Sound = std::min(e.Sound, asForecast);
}

TAlertEvent ReportEvent(TAlertKind kind, const TEEWRec& rec, bool replayed) {
  TAlertEvent e;
  e.Kind = kind;
  e.Training = rec.IsTraining;
  e.Replayed = replayed;
  const QString state = kind == aeCancel ? QStringLiteral("取消")
                        : rec.IsAlert    ? QStringLiteral("警報")
                                         : QStringLiteral("予報");
  // The marks come before the state, so a replayed warning reads "緊急地震速報（再生・警報）".
  e.Title = Bracketed(EEWTitle, NotLiveMarks(e) << state);
  e.Region = rec.EpicenterName;
  e.Magnitude = MagnitudeText(rec.Magnitude);
  e.MaxIntensity = rec.MaxShindo;
  e.Message = JoinPresent(
      {e.Region, Prefixed(QStringLiteral("M"), e.Magnitude), Prefixed(QStringLiteral("最大震度"), e.MaxIntensity)});
  e.ReportId = rec.ReportID;
  e.ReportNo = rec.ReportNo;
  e.Notify = true;
  // A cancel sets no sound here and keeps the event's default.
  if (kind != aeCancel) e.Sound = rec.IsAlert ? asWarning : asForecast;
  MarkNotLive(e, state);
  return e;
}

}  // namespace

TAlertDecider::TAlertDecider(int shakingClass) : FShakingClass(shakingClass), FStateText(QuietText) {}

void TAlertDecider::SetShakingClass(int shakingClass) { FShakingClass = shakingClass; }

std::optional<TAlertKind> TAlertDecider::SequenceEvent(const TEEWRec& rec, int maxClass) {
  // Case folding makes IDs that differ only in case share one sequence.
  const auto [found, isNew] = FSequences.try_emplace(rec.ReportID.toCaseFolded());
  if (isNew) {
    FStartOrder.push_back(found->first);
    // A later report of an evicted ID starts a new sequence and is announced again as a first
    // report.
    if (FStartOrder.size() > MaxSequences) {
      FSequences.erase(FStartOrder.front());
      FStartOrder.pop_front();
    }
  }
  TSequence& s = found->second;
  // Duplicate or older report numbers are dropped before any state changes.
  if (!isNew && rec.ReportNo <= s.HighestNo) return std::nullopt;
  s.HighestNo = rec.ReportNo;
  // HighestNo is already raised, so later reports of a cancelled sequence are also dropped here.
  if (s.Cancelled) return std::nullopt;
  // The upgrade test is taken before Warned and MaxClass absorb this report.
  const bool upgrade = rec.IsAlert && !s.Warned;
  const bool rise = maxClass > s.MaxClass;
  s.Warned = s.Warned || rec.IsAlert;
  s.MaxClass = std::max(s.MaxClass, maxClass);
  if (rec.IsCancel) {
    s.Cancelled = true;
    return aeCancel;
  }
  // A first report that is a cancel already returned aeCancel above.
  if (isNew) return rec.IsAlert ? aeWarning : aeForecast;
  // For example, a forecast with class 3 followed by one with class 4 is an upgrade; the same
  // class without a warning yields nothing.
  if (upgrade || rise) return aeUpgrade;
  return std::nullopt;
}

std::optional<TAlertEvent> TAlertDecider::OnReport(const TEEWRec& rec, std::int64_t nowMs, bool replayed) {
  // Set even for dropped reports, so OnEnd still closes the period.
  FInForce = true;
  const std::optional<TAlertKind> kind = SequenceEvent(rec, ReportedClass(rec.MaxShindo));
  if (!kind) return std::nullopt;
  const TAlertEvent event = ReportEvent(*kind, rec, replayed);
  FStateText = JoinPresent({event.Label, event.Region});
  // An empty region keeps the earlier one, so the end event can name it.
  if (!event.Region.isEmpty()) FLastRegion = event.Region;
  return Sounded(event, nowMs);
}

std::optional<TAlertEvent> TAlertDecider::OnEnd() {
  // Only one end event follows each period in force.
  if (!FInForce) return std::nullopt;
  FInForce = false;
  FStateText = QuietText;
  TAlertEvent e;
  e.Kind = aeEnd;
  e.Label = QStringLiteral("終了");
  e.Title = EEWTitle + u' ' + e.Label;
  e.Region = FLastRegion;
  e.Message = FLastRegion;
  return e;
}

void TAlertDecider::ForgetSequences() {
  FSequences.clear();
  FStartOrder.clear();
  // A replayed shaking must not hold back the present's for a minute.
  FLastShakingMs.reset();
}

std::optional<TAlertEvent> TAlertDecider::OnPlaceScale(int scale, std::int64_t nowMs, bool replayed) {
  const int placeClass = ScaleToClass(scale);
  // Class -1 (an unreadable scale) and classes below the threshold never alert.
  if (placeClass < 0 || placeClass < FShakingClass) return std::nullopt;
  // Within ShakingRepeatMs of the last shaking alert, further ones are suppressed without
  // resetting the time.
  if (FLastShakingMs && nowMs - *FLastShakingMs < ShakingRepeatMs) return std::nullopt;
  FLastShakingMs = nowMs;
  TAlertEvent e;
  e.Kind = aeShaking;
  e.Sound = asShaking;
  e.Notify = true;
  e.Replayed = replayed;
  e.Title = Bracketed(QStringLiteral("強い揺れ"), NotLiveMarks(e));
  MarkNotLive(e, QStringLiteral("揺れ"));
  e.MaxIntensity = ClassText(scale);
  e.Message = QStringLiteral("現在地 震度") + e.MaxIntensity;
  return Sounded(e, nowMs);
}

TAlertEvent TAlertDecider::Sounded(TAlertEvent event, std::int64_t nowMs) {
  const bool quietLongEnough = !FLastSoundMs || nowMs - *FLastSoundMs >= AlertSoundGapMs;
  // asNone never starts a sound. Within AlertSoundGapMs only a louder kind starts one: a warning
  // after a forecast starts, a second forecast does not.
  event.StartSound = event.Sound != asNone && (quietLongEnough || event.Sound > FLastSound);
  if (event.StartSound) {
    FLastSoundMs = nowMs;
    FLastSound = event.Sound;
  }
  return event;
}

QString TAlertDecider::StateText() const { return FStateText; }
