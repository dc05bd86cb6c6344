/*
 * Serves the simulated JMA feeds and documents over the scenario clock. The constructor gathers
 * every quake, schedules every publication and writes each document once. FDocuments[i] always
 * belongs to FPublications[i]. Answer routes a path to FeedAnswer or DocumentAnswer. Each shows
 * only what is out by the current scenario second, applies If-Modified-Since, and then passes
 * through Spoilt for any faults planned for that answer.
 */
#include "SimJmaService.h"

#include <algorithm>

#include "DateTime.h"
#include "SimHttpDate.h"
#include "SimJmaHostile.h"
#include "SimJmaQuake.h"
#include "SimJmaQuakeDocuments.h"
#include "SimJmaTsunamiDocument.h"

namespace {

const QString FeedType = QStringLiteral("application/atom+xml; charset=utf-8");
const QString DocumentType = QStringLiteral("application/xml; charset=utf-8");
const QString DataPrefix = QStringLiteral("/jma/data/");

// A request without a usable Host header still gets addresses that lead back here.
QString BaseUrl(const TRequestHeaders& headers) {
  // A missing Host falls back to the loopback address.
  return QStringLiteral("http://") + (headers.Host.isEmpty() ? QStringLiteral("127.0.0.1") : headers.Host);
}

}  // namespace

TSimJmaService::TSimJmaService(const TScenario& scenario, const TSimClock& clock, const TShakingModel& shaking,
                               const TFaultPlan& faults)
    : FClock(clock), FFaults(faults) {
  std::vector<TSimJmaQuake> quakes;
  std::vector<float> strongest;
  for (int q = 0; q < static_cast<int>(scenario.Quakes.size()); ++q) {
    quakes.push_back(SimJmaQuakeOf(scenario, clock, shaking, q));
    // Areas are strongest first, so the front area's intensity is the quake's strongest; a quake
    // with no areas counts as 0.
    strongest.push_back(quakes.back().Areas.empty() ? 0.0f : quakes.back().Areas.front().Intensity);
  }
  FPublications = SimJmaSchedule(scenario, clock, strongest);
  // Documents are pushed in publication order, so both vectors share indices.
  for (const TSimJmaPublication& p : FPublications) {
    const TDateTime sent = clock.SecondAt(p.Second);
    FDocuments.push_back(p.Type == TSimJmaType::VTSE41
                             ? SimJmaTsunamiDocument(quakes[p.Quake], scenario.Quakes[p.Quake], p.TsunamiStage, sent)
                             : SimJmaQuakeDocument(quakes[p.Quake], p, sent));
  }
}

TAnswer TSimJmaService::Answer(const QString& path, const TRequestHeaders& headers) const {
  // The two feed paths differ only in whether older publications are cut from the entries.
  if (path == QLatin1String("/jma/eqvol.xml")) return FeedAnswer(true, headers);
  if (path == QLatin1String("/jma/eqvol_l.xml")) return FeedAnswer(false, headers);
  if (path.startsWith(DataPrefix)) return DocumentAnswer(path.mid(DataPrefix.size()), headers);
  return {};
}

TAnswer TSimJmaService::FeedAnswer(bool shortFeed, const TRequestHeaders& headers) const {
  const std::int64_t now = FClock.ScenarioSecond(FClock.Now());
  const QString base = BaseUrl(headers);
  std::vector<TSimJmaFeedEntry> entries;
  TDateTime newest = FClock.Epoch();
  // Walking back from the end of the second-sorted list puts the newest entries first.
  // Publications still to come are skipped.
  for (std::size_t i = FPublications.size(); i-- > 0;) {
    const TSimJmaPublication& p = FPublications[i];
    if (p.Second > now) continue;
    newest = std::max(newest, FClock.SecondAt(p.Second));
    // newest is taken before this cut, so the short feed's updated time still reflects the latest
    // publication even when no entry is left.
    if (shortFeed && p.Second <= now - SimJmaShortFeedSeconds) continue;
    const TSimJmaHead& head = FDocuments[i].Head;
    entries.push_back({head.ControlTitle, base + DataPrefix + p.FileName, head.Sent,
                       QStringLiteral("【%1】%2").arg(head.HeadTitle, head.Headline)});
  }
  // The feed's fault key uses the current second, so faults hit the feed per request second rather
  // than per publication.
  const TAnswerKey key{TFaultTarget::Jma, JmaFeedVariant, now};
  const auto hits = FFaults.Hits(key);
  for (const TScenarioFault* fault : hits) {
    if (fault->Kind == TFaultKind::ManyEntries) entries = SimJmaManyFeedEntries(base + DataPrefix, newest);
    // Faults apply in hit order. A many-entries fault followed by a repeated-entries one gives
    // 20,000 entries.
    if (fault->Kind == TFaultKind::RepeatedEntries) entries = SimJmaRepeatedFeedEntries(entries);
  }
  const QString feedUrl = base + (shortFeed ? QStringLiteral("/jma/eqvol.xml") : QStringLiteral("/jma/eqvol_l.xml"));
  TAnswer answer = FoundAnswer(SimJmaAtomFeed(feedUrl, newest, entries), FeedType);
  // The conditional check runs before spoiling, and spoiling leaves a 304 untouched.
  AnswerConditionally(answer, newest, headers);
  return Spoilt(std::move(answer), key);
}

TAnswer TSimJmaService::DocumentAnswer(const QString& fileName, const TRequestHeaders& headers) const {
  const std::int64_t now = FClock.ScenarioSecond(FClock.Now());
  for (std::size_t i = 0; i < FPublications.size(); ++i) {
    const TSimJmaPublication& p = FPublications[i];
    if (p.FileName != fileName) continue;
    // JMA's server knows a document only once it is out.
    if (p.Second > now) return {};
    TAnswer answer = FoundAnswer(FDocuments[i].Xml, DocumentType);
    AnswerConditionally(answer, FClock.SecondAt(p.Second), headers);
    // The document's fault key uses its publication second, so a fault planned for that second
    // hits every request for it.
    return Spoilt(std::move(answer), {TFaultTarget::Jma, JmaDocumentVariant, p.Second});
  }
  return {};
}

void TSimJmaService::AnswerConditionally(TAnswer& answer, TDateTime lastModified, const TRequestHeaders& headers) {
  answer.LastModified = SimHttpDateText(lastModified);
  const auto since = SimParseHttpDate(headers.IfModifiedSince);
  // The answer stays 200 when the header is missing or unparsable, or when the content is newer.
  // For example, content at 12:00:05 against If-Modified-Since 12:00:05 gives 304 with an empty
  // body.
  if (!since || DateTimeToMilliseconds(lastModified) > DateTimeToMilliseconds(*since)) return;
  answer.Status = 304;
  answer.Body.clear();
}

TAnswer TSimJmaService::Spoilt(TAnswer answer, const TAnswerKey& key) const {
  for (const TScenarioFault* fault : FFaults.Hits(key)) {
    // A transport fault that leaves an answer other than 200 or 304 ends the spoiling, so no later
    // fault touches it.
    if (ApplyTransportFault(*fault, answer)) {
      if (answer.Status != 200 && answer.Status != 304) return answer;
      continue;
    }
    SpoilSimJmaAnswer(fault->Kind, key.Second, answer);
  }
  return answer;
}
