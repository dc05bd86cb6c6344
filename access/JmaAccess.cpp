/*
 * Runs the JMA polling thread. Execute makes one HTTP client and opens the history inside this
 * thread, then calls Poll whenever the next poll time is reached. Poll fetches the feed
 * conditionally, parses it and passes each entry still to fetch to Fetch, which downloads, parses,
 * records and hands the document over. FConditionalUrl and FFeedModified carry the
 * conditional-request state from one poll to the next, and FFeedFailing lets NoteFeedResult log
 * only changes. ShouldStop is checked after every request, so a stop ends the thread between
 * requests.
 */
#include "JmaAccess.h"

#include <exception>
#include <utility>

#include "AccessGlobals.h"
#include "Clock.h"
#include "DateTime.h"
#include "Hosts.h"
#include "Http.h"
#include "JmaDocumentParser.h"
#include "JmaFeedParser.h"
#include "JmaHistory.h"
#include "JmaInfo.h"
#include "JmaPolling.h"
#include "Log.h"

namespace {
const QString Method = QStringLiteral("TJmaAccess");
}  // namespace

TJmaAccess::TJmaAccess(TTrevlinView* view, QString historyFile, std::chrono::milliseconds period)
    : TViewThread(view), FHistoryFile(std::move(historyFile)), FPeriod(period) {}

TJmaAccess::~TJmaAccess() = default;

void TJmaAccess::Execute() {
  FClient = CreateHTTPClient();
  FClient->SetTimeouts(JmaTimeoutMs, JmaTimeoutMs, JmaTimeoutMs);
  // The client is given the thread's stop test, so a request already in flight can see a stop.
  FClient->SetAbortCheck([this] { return ShouldStop(); });
  TJmaHistory history(FHistoryFile);
  TDateTime nextPoll = 0;  // the first poll at once
  while (!ShouldStop()) {
    // The feed host is read on every pass, so it can change at run time; an empty URL pauses
    // polling without ending the thread.
    const QString feedUrl = Hosts().JmaFeed;
    const TDateTime now = AdjustedNow();
    if (!feedUrl.isEmpty() && now >= nextPoll) {
      try {
        history.EnsureOpen();
        Poll(history, feedUrl);
      } catch (const std::exception& e) {
        AddErrorLog(Method, e);
      }
      // The next poll is counted from the clock after this poll, even a failed one, so errors
      // never cause a tight retry loop. For example, a 2000 ms period polls again 2 s after the
      // poll ends; without a period NextJmaPoll chooses the time.
      nextPoll = FPeriod.count() > 0 ? IncMilliSecond(AdjustedNow(), FPeriod.count()) : NextJmaPoll(AdjustedNow());
    }
    // Waits at most 500 ms per pass so a stop or a host change is seen quickly; a shorter period,
    // e.g. 200 ms, waits 200 ms instead.
    Sleep(std::min(std::chrono::milliseconds(500), FPeriod.count() > 0 ? FPeriod : std::chrono::milliseconds(500)));
  }
}

void TJmaAccess::Poll(TJmaHistory& history, const QString& feedUrl) {
  // A different feed URL drops the remembered time, so the first request to the new feed is
  // unconditional.
  if (feedUrl != FConditionalUrl) {
    FConditionalUrl = feedUrl;
    FFeedModified = 0;
  }
  QByteArray body;
  ++FFeedRequests;
  const THTTPResult result = FClient->Get(feedUrl, body, JmaFeedMaxBytes, FFeedModified);
  if (ShouldStop()) return;
  // Only 200 and 304 count as answers; a 503, for example, is reported as "HTTP 503".
  if (!result.Completed || (result.StatusCode != 200 && result.StatusCode != 304)) {
    NoteFeedResult(false, result.Completed ? QStringLiteral("HTTP %1").arg(result.StatusCode) : result.ErrorText);
    return;
  }
  NoteFeedResult(true, {});
  if (result.StatusCode == 304) {
    ++FFeedsUnchanged;
    return;
  }
  TJmaFeed feed;
  QString error;
  if (!ParseJmaFeed(body, feed, error)) {
    AddErrorLog(Method + QStringLiteral(".Feed"), error);
    return;
  }
  // The feed's time is remembered only once its documents are all fetched, so that an interrupted poll
  // asks again unconditionally.
  const QList<TJmaFeedEntry> entries = JmaEntriesToFetch(
      feed, [&](const QString& url) { return history.WasFetched(url); }, AdjustedNow());
  for (const TJmaFeedEntry& entry : entries) {
    if (ShouldStop()) return;
    Fetch(history, entry);
  }
  // At the per-poll cap some entries may remain, so the older time is kept and the next poll asks
  // again rather than getting "not modified".
  if (entries.size() < JmaDocumentsPerPoll) FFeedModified = result.LastModified;
  history.Prune(FHistoryLimit.load());
}

void TJmaAccess::Fetch(TJmaHistory& history, const TJmaFeedEntry& entry) {
  QByteArray raw;
  ++FDocumentRequests;
  const THTTPResult result = FClient->Get(entry.Url, raw, JmaDocumentMaxBytes);
  if (ShouldStop()) return;
  if (!result.Completed || result.StatusCode != 200) {
    // Not listed as fetched: the next poll tries again while the feed lists it.
    AddLog(ltNetError, Method + QStringLiteral(".Fetch"),
           entry.Url + u' ' + (result.Completed ? QStringLiteral("HTTP %1").arg(result.StatusCode) : result.ErrorText));
    return;
  }
  TJmaInfo info;
  QString error;
  const bool parsed = ParseJmaDocument(raw, info.Document, error);
  // Marked even when parsing fails, so a malformed document is not downloaded on every poll; only
  // network and HTTP failures are retried.
  history.MarkFetched(entry.Url, parsed, AdjustedNow());
  if (!parsed) {
    AddErrorLog(Method + QStringLiteral(".Parse"), entry.Url + QStringLiteral(": ") + error);
    return;
  }
  info.Document.Url = entry.Url;
  // Other documents count as fetched but are neither kept in the history nor handed over.
  if (info.Document.Type == TJmaType::Other) return;
  const std::optional<TJmaEvent> event = history.Add(info.Document, raw);
  if (event) info.Event = *event;
  // A replay's documents belong to its past.
  info.Fresh = RequestTimeline.load() == 0 && JmaDocumentIsFresh(info.Document.ReportTime, AdjustedNow());
  HandOver([&] { FView->UpdateJmaInfo(info); });
}

void TJmaAccess::NoteFeedResult(bool ok, const QString& reason) {
  // Nothing is logged while the state is unchanged: success while not failing, or failure while
  // already failing. A feed down for an hour logs once, then once more when it answers.
  if (ok == !FFeedFailing) return;
  FFeedFailing = !ok;
  AddLog(ltNetError, Method + QStringLiteral(".Feed"),
         ok ? QStringLiteral("JMA feed answers again") : QStringLiteral("JMA feed fails: ") + reason);
}
