/*
 * Turns a handed-over JMA document into an alert event, or into none. JmaAlertFor fills the fields
 * both kinds share from the document and the history's event. TsunamiAlert or QuakeAlert then sets
 * the kind, label, title, message and sound, or declines. Finally an exercise is relabelled and
 * silenced, StartSound follows the sound, and the credit line ends the message.
 */
#include "JmaAlert.h"

#include <QStringList>

#include "JmaText.h"
#include "JmaTsunamiLevel.h"

namespace {

const QString Credit = QStringLiteral("出典：気象庁");
// The regions a notification names before it says how many more there are.
constexpr int NamedTsunamiAreas = 3;

QString TsunamiAreas(const QList<TJmaTsunamiItem>& items) {
  QStringList names;
  for (const TJmaTsunamiItem& item : items)
    if (JmaTsunamiLevelInForce(JmaTsunamiLevelOfCode(item.CategoryCode))) names.append(item.AreaName);
  if (names.size() <= NamedTsunamiAreas) return names.join(QStringLiteral("、"));
  return names.mid(0, NamedTsunamiAreas).join(QStringLiteral("、")) +
         QStringLiteral(" ほか%1区域").arg(names.size() - NamedTsunamiAreas);
}

bool AnyLifted(const QList<TJmaTsunamiItem>& items) {
  for (const TJmaTsunamiItem& item : items)
    if (JmaTsunamiLevelInForce(JmaTsunamiLevelOfCode(item.LastCategoryCode)) ||
        item.CategoryCode == QStringLiteral("50") || item.CategoryCode == QStringLiteral("60"))
      return true;
  return false;
}

std::optional<TAlertEvent> TsunamiAlert(const TJmaDocument& doc, TAlertEvent e) {
  e.Kind = aeJmaTsunami;
  const TJmaTsunamiLevel level = JmaTsunamiHighestLevel(doc.Tsunami);
  // Checked in order: withdrawal, then any level in force, then lifting. A document with none of
  // these gives no alert.
  if (doc.IsCancel()) {
    e.Label = QStringLiteral("取消");
    e.Title = QStringLiteral("津波情報が取り消されました");
  } else if (JmaTsunamiLevelInForce(level)) {
    e.Label = QStringLiteral("津波");
    e.Title = JmaTsunamiLevelName(level) + QStringLiteral("が発表されています");
    e.Message = TsunamiAreas(doc.Tsunami);
    // Only Warning and above set the warning sound; lower levels keep the sound they were given.
    if (level >= TJmaTsunamiLevel::Warning) e.Sound = asWarning;
  } else if (AnyLifted(doc.Tsunami)) {
    e.Label = QStringLiteral("解除");
    e.Title = QStringLiteral("津波警報・注意報は解除されました");
  } else {
    return std::nullopt;
  }
  return e;
}

std::optional<TAlertEvent> QuakeAlert(const TJmaInfo& info, TAlertEvent e, int reportClass) {
  const TJmaDocument& doc = info.Document;
  e.Kind = aeJmaReport;
  if (doc.IsCancel()) {
    e.Label = QStringLiteral("取消");
    e.Title = QStringLiteral("地震情報が取り消されました");
    // Falls back to the headline when the body has no text.
    e.Message = doc.BodyText.isEmpty() ? doc.Headline : doc.BodyText;
    return e;
  }
  // The intensity report and the full report tell intensities; the hypocentre alone adds nothing to
  // notify about, so one earthquake gives at most two notifications.
  if (doc.Type != TJmaType::VXSE51 && doc.Type != TJmaType::VXSE53) return std::nullopt;
  // With reportClass 5, a report whose highest intensity has rank 4 gives no alert.
  if (JmaIntensityRank(doc.MaxInt) < reportClass) return std::nullopt;
  e.Label = QStringLiteral("地震情報");
  e.Title = QStringLiteral("%1 最大震度%2")
                .arg(doc.Type == TJmaType::VXSE51 ? QStringLiteral("震度速報") : QStringLiteral("震源・震度情報"),
                     JmaIntensityName(doc.MaxInt));
  QStringList parts;
  // Region and magnitude come from the history's event, not from this document alone. Empty parts
  // are dropped before the space join.
  for (const QString& part : {e.Region, e.Magnitude})
    if (!part.isEmpty()) parts.append(part);
  e.Message = parts.join(u' ');
  return e;
}

}  // namespace

std::optional<TAlertEvent> JmaAlertFor(const TJmaInfo& info, int reportClass) {
  // A stale or replayed document never alerts.
  if (!info.Fresh) return std::nullopt;
  const TJmaDocument& doc = info.Document;
  TAlertEvent e;
  e.Training = !doc.IsReal();
  e.Notify = true;
  e.ReportId = doc.EventId;
  e.Region = JmaRegionName(info.Event);
  e.Magnitude = JmaMagnitudeName(info.Event);
  e.MaxIntensity = JmaIntensityName(info.Event.MaxInt);
  const bool tsunami = doc.Type == TJmaType::VTSE41 || doc.Type == TJmaType::VTSE51;
  // Only VTSE41 and VTSE51 are treated as tsunami documents.
  std::optional<TAlertEvent> event = tsunami ? TsunamiAlert(doc, e) : QuakeAlert(info, e, reportClass);
  if (!event) return std::nullopt;
  if (event->Training) {
    // An exercise is told as one, never with a sound.
    event->Label = doc.Status;
    event->Title = QStringLiteral("【%1】").arg(doc.Status) + event->Title;
    event->Sound = asNone;
  }
  event->StartSound = event->Sound != asNone;
  // A message "A B" becomes "A B\n出典：気象庁"; an empty message becomes the credit alone.
  event->Message = (event->Message.isEmpty() ? QString() : event->Message + u'\n') + Credit;
  return event;
}
