#pragma once
// A polling thread: each turn it catches up with the frame clock's timeline, then either reads one
// downloaded response of its kind or, once the frame clock's access time has come, asks for that
// second. Between turns it waits for the next access time, a response or the stop. A thread class
// built on it supplies only what it does with a response and what it asks for.

#include <QString>
#include <atomic>
#include <cstdint>

#include "PollingTurn.h"
#include "Records.h"
#include "ViewThread.h"

class TPollingThread : public TViewThread {
 protected:
  // ErrorTag names the thread in the "Error.log" line of a turn that failed; ResponseCount, when
  // given, counts every response taken off the queue.
  TPollingThread(TTrevlinView* view, TAccessKind kind, QString errorTag,
                 std::atomic<std::int64_t>* responseCount = nullptr);

  // The frame clock's timeline this thread follows; responses of any other are dropped unread.
  std::uint64_t Timeline() const { return FTimeline; }

  // What each turn starts with, before anything else.
  virtual void BeginTurn() {}
  // The timeline changed (a replay started or ended): what was seen belongs to another time.
  virtual void ForgetTimeline() = 0;
  // A response of the followed timeline.
  virtual void HandleResponse(const TResponseRec& response) = 0;
  // Whether the thread asks for seconds now; an access time passed while it does not is not used later.
  virtual bool Requesting() const { return true; }
  // The frame clock's access time has come: the requests for its second.
  virtual void IssueRequests(const TFrameSecond& frame) = 0;

 private:
  void Execute() final;
  void Turn(TThreadQueue<TResponseRec>* queue);

  const TAccessKind FKind;
  const QString FErrorTag;
  std::atomic<std::int64_t>* const FResponseCount;
  TDateTime FLastAccessTime = 0;
  std::uint64_t FTimeline = 0;
};
