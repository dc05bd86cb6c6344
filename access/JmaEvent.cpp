/*
 * Folds the documents of one event id into a single TJmaEvent. JmaCurrentDocuments picks the
 * newest document of each type: by serial, then report time, then sending time, and among the real
 * documents only when any exists. TCurrentByType keeps pointers to those chosen documents, keyed
 * by type, so it must not outlive the list it was built from. FoldJmaEvent takes the identity and
 * last report from the newest of them. It takes the hypocentre, intensity and tsunami state from
 * preferred types whose newest document is not a cancellation.
 */
#include "JmaEvent.h"

#include <algorithm>
#include <initializer_list>
#include <map>

namespace {

// A document without a Head report time falls back to its Control sending time.
TDateTime ReportTimeOf(const TJmaDocument& doc) { return doc.ReportTime != 0 ? doc.ReportTime : doc.Sent; }

// Across types a serial means nothing: only the times order them.
bool IsLater(const TJmaDocument& a, const TJmaDocument& b) {
  // Compares the raw ReportTime, not ReportTimeOf, so a document whose report time is 0 counts as
  // earlier than any with one. Equal report and sending times give false for both orders.
  if (a.ReportTime != b.ReportTime) return a.ReportTime > b.ReportTime;
  return a.Sent > b.Sent;
}

// True when at least one document is 通常. That single document is enough to exclude every exercise
// and test document of the event.
bool AnyReal(const QList<TJmaDocument>& docs) {
  return std::any_of(docs.begin(), docs.end(), [](const TJmaDocument& doc) { return doc.IsReal(); });
}

// The newest document of each type that still speaks (its newest is no 取消), by type.
class TCurrentByType {
 public:
  // Each index comes from a different type, so the map holds one entry per type.
  explicit TCurrentByType(const QList<TJmaDocument>& docs) {
    for (qsizetype i : JmaCurrentDocuments(docs)) FDocs[docs[i].Type] = &docs[i];
  }
  // Null when the type sent nothing or when its newest document is a cancellation. An older,
  // speaking document of that type is not consulted.
  const TJmaDocument* Speaking(TJmaType type) const {
    const auto found = FDocs.find(type);
    return found != FDocs.end() && !found->second->IsCancel() ? found->second : nullptr;
  }
  // The first type in the order of preference that speaks and satisfies has.
  template <class THas>
  const TJmaDocument* Preferred(std::initializer_list<TJmaType> order, THas has) const {
    // The order is the preference: the first type that has a speaking document passing has wins,
    // however old it is.
    for (TJmaType type : order)
      if (const TJmaDocument* doc = Speaking(type); doc && has(*doc)) return doc;
    return nullptr;
  }
  // On equal times the strict IsLater keeps the entry met first, which is the smallest type in map
  // order.
  const TJmaDocument* Newest(bool speakingOnly) const {
    const TJmaDocument* newest = nullptr;
    for (const auto& [type, doc] : FDocs)
      if ((!speakingOnly || !doc->IsCancel()) && (!newest || IsLater(*doc, *newest))) newest = doc;
    return newest;
  }

 private:
  std::map<TJmaType, const TJmaDocument*> FDocs;
};

// Copies absent optionals as absent too, so nothing of a previously taken hypocentre survives.
void TakeHypocentre(const TJmaHypocentre& hypocentre, TJmaEvent& event) {
  event.OriginTime = hypocentre.OriginTime;
  event.OriginTimeText = hypocentre.OriginTimeText;
  event.Region = hypocentre.Name;
  event.RegionCode = hypocentre.Code;
  event.Latitude = hypocentre.Latitude;
  event.Longitude = hypocentre.Longitude;
  event.DepthKm = hypocentre.DepthKm;
  event.Magnitude = hypocentre.Magnitude;
  event.MagnitudeText = hypocentre.MagnitudeText;
}

}  // namespace

bool JmaDocumentSupersedes(const TJmaDocument& a, const TJmaDocument& b) {
  // The serial wins over time: serial 3 reported at 10:00 supersedes serial 2 reported at 10:05.
  // Types without a serial all hold 0 and fall through to the times.
  if (a.Serial != b.Serial) return a.Serial > b.Serial;
  return IsLater(a, b);
}

QList<qsizetype> JmaCurrentDocuments(const QList<TJmaDocument>& docs) {
  const bool realOnly = AnyReal(docs);
  std::map<TJmaType, qsizetype> newest;
  for (qsizetype i = 0; i < docs.size(); ++i) {
    if (realOnly && !docs[i].IsReal()) continue;
    // The first index of a type is kept unless a later one strictly supersedes it, so exact
    // duplicates keep the earliest.
    const auto [found, inserted] = newest.try_emplace(docs[i].Type, i);
    if (!inserted && JmaDocumentSupersedes(docs[i], docs[found->second])) found->second = i;
  }
  QList<qsizetype> current;
  for (const auto& [type, index] : newest) current.append(index);
  // Sorted by document index rather than by type, so callers can look up positions in docs.
  std::sort(current.begin(), current.end());
  return current;
}

TJmaEvent FoldJmaEvent(const QList<TJmaDocument>& docs) {
  TJmaEvent event;
  // docs being non-empty guarantees at least one current document below, so newest is never null.
  if (docs.isEmpty()) return event;
  const bool realOnly = AnyReal(docs);
  for (const TJmaDocument& doc : docs) {
    if (realOnly && !doc.IsReal()) continue;
    const TDateTime reported = ReportTimeOf(doc);
    if (reported != 0 && (event.FirstReportTime == 0 || reported < event.FirstReportTime))
      event.FirstReportTime = reported;
  }
  const TCurrentByType current(docs);
  // May be a cancellation: the identity and last title still come from whatever was issued last.
  const TJmaDocument* newest = current.Newest(false);
  event.EventId = newest->EventId;
  event.Status = newest->Status;
  event.LastReportTime = ReportTimeOf(*newest);
  event.LastTitle = newest->Title;
  const TJmaDocument* speaking = current.Newest(true);
  // Withdrawn means that every type's newest document is a 取消. One speaking type keeps the event
  // alive.
  event.Withdrawn = !speaking;
  if (!speaking) return event;
  event.Comments = speaking->Comments;

  // A revision of the hypocentre outranks the reports; the tsunami documents restate the earthquake
  // too, which is all a distant earthquake gets.
  const auto hasHypocentre = [](const TJmaDocument& doc) { return doc.Hypocentre.Present; };
  if (const TJmaDocument* doc = current.Preferred(
          {TJmaType::VXSE61, TJmaType::VXSE53, TJmaType::VXSE52, TJmaType::VTSE51, TJmaType::VTSE41}, hasHypocentre))
    TakeHypocentre(doc->Hypocentre, event);

  const auto any = [](const TJmaDocument&) { return true; };
  // Any intensity report counts, even one with an empty MaxInt. VXSE53 wins over VXSE51 regardless
  // of time.
  if (const TJmaDocument* doc = current.Preferred({TJmaType::VXSE53, TJmaType::VXSE51}, any)) {
    event.MaxInt = doc->MaxInt.trimmed();
    event.Intensity = doc->Prefs;
  }

  // Each tsunami document restates the whole state, so the newer of the two types is the state.
  const TJmaDocument* tsunami = current.Speaking(TJmaType::VTSE41);
  // VTSE51 replaces VTSE41 only when strictly later; on equal times the warning document stands.
  if (const TJmaDocument* info = current.Speaking(TJmaType::VTSE51); info && (!tsunami || IsLater(*info, *tsunami)))
    tsunami = info;
  if (tsunami) {
    event.Tsunami = tsunami->Tsunami;
    event.TsunamiCategories = JmaTsunamiCategories(tsunami->Tsunami);
    event.TsunamiLevel = JmaTsunamiHighestLevel(tsunami->Tsunami);
    event.TsunamiReportTime = ReportTimeOf(*tsunami);
  }
  return event;
}
