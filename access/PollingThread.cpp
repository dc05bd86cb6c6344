/*
 * Runs the loop shared by the polling threads. Execute repeats Turn until stopped, logging any
 * exception under the thread's tag, and pauses until the next access time or a response. Each Turn
 * handles one response or issues one batch of requests.
 */
#include "PollingThread.h"

#include <exception>
#include <utility>

#include "AccessGlobals.h"
#include "Log.h"

TPollingThread::TPollingThread(TTrevlinView* view, TAccessKind kind, QString errorTag,
                               std::atomic<std::int64_t>* responseCount)
    : TViewThread(view), FKind(kind), FErrorTag(std::move(errorTag)), FResponseCount(responseCount) {}

void TPollingThread::Execute() {
  TThreadQueue<TResponseRec>* queue = ResponseQueue[FKind];
  while (!ShouldStop()) {
    try {
      Turn(queue);
    } catch (const std::exception& e) {
      AddErrorLog(FErrorTag, e);
    }
    if (ShouldStop()) break;
    Pause(queue, UntilNextAccess());
  }
}

void TPollingThread::Turn(TThreadQueue<TResponseRec>* queue) {
  BeginTurn();
  // Done before taking a response, so the seconds already seen are forgotten before a response of
  // the new timeline is compared with them.
  if (TimelineChanged(FTimeline)) ForgetTimeline();
  if (std::unique_ptr<TResponseRec> response = PopQueue(queue)) {
    if (FResponseCount) FResponseCount->fetch_add(1);
    if (response->Timeline == FTimeline) HandleResponse(*response);
  } else if (Requesting() && AccessTimeReached(FLastAccessTime)) {
    IssueRequests(RequestedSecond());
  }
}
