#include "HTTPAccess.h"

#include <exception>

#include "AccessGlobals.h"
#include "DateTime.h"
#include "EventRecorder.h"
#include "Log.h"
#include "TimeShift.h"

namespace {

const QString AccessNowName = QStringLiteral("THTTPAccess.AccessNow");

qsizetype BodyLimitOf(TAccessKind kind) { return kind == akEEW ? EEWDocumentMaxBytes : MonitorImageMaxBytes; }

}  // namespace

THTTPAccess::THTTPAccess() : FHTTPClient(CreateHTTPClient()) {
  FHTTPClient->SetTimeouts(HTTPWorkerTimeoutMs, HTTPWorkerTimeoutMs, HTTPWorkerTimeoutMs);
  FHTTPClient->SetAbortCheck([this] { return ShouldStop(); });
}

int THTTPAccess::ClientTimeoutMs() const { return FHTTPClient ? FHTTPClient->ConnectTimeout() : 0; }

void THTTPAccess::ReplaceClient() {
  FHTTPClient = CreateHTTPClient();
  FHTTPClient->SetAbortCheck([this] { return ShouldStop(); });
}

void THTTPAccess::Execute() {
  while (!ShouldStop()) {
    try {
      std::unique_ptr<TRequestRec> request = PopQueue(RequestQueue);
      // The age on the clock of the request's time: a replayed second is as old as the replay says.
      if (request && SecondsBetween(request->DateTime, ServiceNow()) < StaleRequestSeconds) {
        if (ShouldStop()) break;
        if (!AccessNow(request.get())) {
          if (ShouldStop()) break;
          // A failed transfer may leave the connection in any state; the next request starts clean.
          ReplaceClient();
        }
      }
      if (ShouldStop()) break;
      Pause(RequestQueue);
    } catch (const std::exception& e) {
      AddErrorLog(QStringLiteral("THTTPAccess.Execute"), e);
    }
  }
}

bool THTTPAccess::WaitForPublication(const QString& url, QString& lastFailure) {
  std::int64_t retries = 0;
  bool found = false;
  bool answered = false;
  for (int left = ExistenceCheckCount; left > 0 && !found; --left) {
    const THTTPResult head = FHTTPClient->Head(url);
    if (ShouldStop()) break;
    if (head.Completed && head.StatusCode == 200) {
      found = true;
      break;
    }
    // The reason phrase of the last answer; only when no check got one, the transfer's own error.
    if (head.Completed) {
      lastFailure = head.StatusText;
      answered = true;
    } else if (!answered) {
      lastFailure = head.ErrorText;
    }
    ++retries;
    if (ShouldStop()) break;
    if (left > 1) Sleep(LoopPause);
    if (ShouldStop()) break;
  }
  // A request abandoned because the program stops has not failed: neither its checks nor an error count.
  if (retries > 0 && !ShouldStop()) RetryCount += retries;
  return found;
}

bool THTTPAccess::AccessNow(const TRequestRec* request) {
  if (!request || !FHTTPClient) return false;
  QString lastFailure;
  const bool found = WaitForPublication(request->URL, lastFailure);
  if (ShouldStop()) return false;
  if (!found) {
    AddLog(ltNetError, AccessNowName, QStringLiteral("Retry Error: ") + lastFailure);
    SetLastMonitorFailure(lastFailure);
    ++ErrorCount;
    return false;
  }

  auto body = std::make_unique<QByteArray>();
  const THTTPResult get = FHTTPClient->Get(request->URL, *body, BodyLimitOf(request->AccessKind));
  if (ShouldStop()) return false;
  if (!get.Completed) {
    AddLog(ltNetError, AccessNowName, get.ErrorText);
    SetLastMonitorFailure(get.ErrorText);
    ++ErrorCount;
    return false;
  }
  if (get.StatusCode != 200 || body->isEmpty()) return false;

  if (ShouldStop() || request->AccessKind >= AccessKindCount) return false;
  SetLastMonitorFailure({});
  OfferToEventRecorder(request->DateTime, request->URL, *body);
  auto response = std::make_unique<TResponseRec>();
  response->DateTime = request->DateTime;
  response->AccessKind = request->AccessKind;
  response->TrevlinIndex = request->TrevlinIndex;
  response->Timeline = request->Timeline;
  response->Stream = std::move(body);
  PushQueue(ResponseQueue[request->AccessKind], std::move(response));
  ++FetchCount;
  return true;
}
