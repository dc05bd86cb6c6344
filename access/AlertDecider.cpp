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
  return scale != TextToScale(QStringLiteral("0")) || maxShindo.trimmed() == u"0" ? ScaleToClass(scale) : -1;
}

QString MagnitudeText(float magnitude) {
  return std::isfinite(magnitude) && magnitude > 0 ? QString::number(static_cast<double>(magnitude), 'f', 1)
                                                   : QString();
}

QString JoinPresent(const QStringList& parts) {
  QStringList present;
  for (const QString& part : parts)
    if (!part.isEmpty()) present.append(part);
  return present.join(u' ');
}

QString Prefixed(const QString& prefix, const QString& text) { return text.isEmpty() ? text : prefix + text; }

TAlertEvent ReportEvent(TAlertKind kind, const TEEWRec& rec) {
  TAlertEvent e;
  e.Kind = kind;
  e.Training = rec.IsTraining;
  const QString state = kind == aeCancel ? QStringLiteral("取消")
                        : rec.IsAlert    ? QStringLiteral("警報")
                                         : QStringLiteral("予報");
  e.Label = rec.IsTraining ? QStringLiteral("訓練") : state;
  e.Title = EEWTitle + u'（' + (rec.IsTraining ? QStringLiteral("訓練・") : QString()) + state + u'）';
  e.Region = rec.EpicenterName;
  e.Magnitude = MagnitudeText(rec.Magnitude);
  e.MaxIntensity = rec.MaxShindo;
  e.Message = JoinPresent(
      {e.Region, Prefixed(QStringLiteral("M"), e.Magnitude), Prefixed(QStringLiteral("最大震度"), e.MaxIntensity)});
  e.ReportId = rec.ReportID;
  e.ReportNo = rec.ReportNo;
  e.Notify = true;
  if (kind != aeCancel) e.Sound = rec.IsAlert ? asWarning : asForecast;
  // A drill must never sound like the real thing.
  if (rec.IsTraining) e.Sound = std::min(e.Sound, asForecast);
  return e;
}

}  // namespace

TAlertDecider::TAlertDecider(int shakingClass) : FShakingClass(shakingClass), FStateText(QuietText) {}

void TAlertDecider::SetShakingClass(int shakingClass) { FShakingClass = shakingClass; }

std::optional<TAlertKind> TAlertDecider::SequenceEvent(const TEEWRec& rec, int maxClass) {
  const auto [found, isNew] = FSequences.try_emplace(rec.ReportID.toCaseFolded());
  TSequence& s = found->second;
  if (!isNew && rec.ReportNo <= s.HighestNo) return std::nullopt;
  s.HighestNo = rec.ReportNo;
  if (s.Cancelled) return std::nullopt;
  const bool upgrade = rec.IsAlert && !s.Warned;
  const bool rise = maxClass > s.MaxClass;
  s.Warned = s.Warned || rec.IsAlert;
  s.MaxClass = std::max(s.MaxClass, maxClass);
  if (rec.IsCancel) {
    s.Cancelled = true;
    return aeCancel;
  }
  if (isNew) return rec.IsAlert ? aeWarning : aeForecast;
  if (upgrade || rise) return aeUpgrade;
  return std::nullopt;
}

std::optional<TAlertEvent> TAlertDecider::OnReport(const TEEWRec& rec, std::int64_t nowMs) {
  FInForce = true;
  const std::optional<TAlertKind> kind = SequenceEvent(rec, ReportedClass(rec.MaxShindo));
  if (!kind) return std::nullopt;
  const TAlertEvent event = ReportEvent(*kind, rec);
  FStateText = JoinPresent({event.Label, event.Region});
  if (!event.Region.isEmpty()) FLastRegion = event.Region;
  return Sounded(event, nowMs);
}

std::optional<TAlertEvent> TAlertDecider::OnEnd() {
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

std::optional<TAlertEvent> TAlertDecider::OnPlaceScale(int scale, std::int64_t nowMs) {
  const int placeClass = ScaleToClass(scale);
  if (placeClass < 0 || placeClass < FShakingClass) return std::nullopt;
  if (FLastShakingMs && nowMs - *FLastShakingMs < ShakingRepeatMs) return std::nullopt;
  FLastShakingMs = nowMs;
  TAlertEvent e;
  e.Kind = aeShaking;
  e.Sound = asShaking;
  e.Notify = true;
  e.Label = QStringLiteral("揺れ");
  e.Title = QStringLiteral("強い揺れ");
  e.MaxIntensity = ClassText(scale);
  e.Message = QStringLiteral("現在地 震度") + e.MaxIntensity;
  return Sounded(e, nowMs);
}

TAlertEvent TAlertDecider::Sounded(TAlertEvent event, std::int64_t nowMs) {
  const bool quietLongEnough = !FLastSoundMs || nowMs - *FLastSoundMs >= AlertSoundGapMs;
  event.StartSound = event.Sound != asNone && (quietLongEnough || event.Sound > FLastSound);
  if (event.StartSound) {
    FLastSoundMs = nowMs;
    FLastSound = event.Sound;
  }
  return event;
}

QString TAlertDecider::StateText() const { return FStateText; }
