#pragma once
// The request side of a polling thread's turn, shared by the polling threads.

#include <QString>
#include <chrono>
#include <cstdint>

#include "Records.h"

// The monitor second the frame clock asks for and the timeline it belongs to (0 live, a replay's number).
struct TFrameSecond {
  TDateTime Second = 0;
  std::uint64_t Timeline = 0;
};

// The newest monitor second read so far: the workers may deliver out of order, and an older second
// than one already read is stale.
class TNewestSecond {
 public:
  // True, and remembered, for a second newer than any taken so far.
  bool Take(TDateTime second) {
    if (second <= FSecond) return false;
    FSecond = second;
    return true;
  }
  TDateTime Second() const { return FSecond; }
  void Forget() { FSecond = 0; }

 private:
  TDateTime FSecond = 0;
};

// True once per value of NextAccessTime, as soon as the adjusted clock has reached it; remembers the
// value in lastAccessTime so that each frame second yields one batch of requests.
bool AccessTimeReached(TDateTime& lastAccessTime);

// The pause between two turns: LoopPause, or less when the frame clock's next access time comes sooner,
// so that the thread asks for a second as soon as it is due (and never before).
std::chrono::milliseconds UntilNextAccess();

// RequestTime with its timeline, the timeline read first: the frame clock publishes a new timeline after
// its first second, so a second read under the new timeline is one of it.
TFrameSecond RequestedSecond();

// True once per change of the frame clock's timeline (a replay started or ended), with seen, the
// thread's own copy, brought up to date: the thread then forgets the seconds it has seen, because the
// next ones may lie before them, and drops responses of any other timeline.
bool TimelineChanged(std::uint64_t& seen);

// Puts one request for the monitor second on RequestQueue. Nothing goes out for an empty URL (the
// monitor host is not configured).
void IssueRequest(const TFrameSecond& frame, const QString& url, TAccessKind kind,
                  TTrevlinIndex trevlinIndex = KIacmap_s);

// "%Date%" replaced by the second as "yyyymmdd", then "%DateTime%" by "yyyymmddhhnnss"; the monitor
// host put in front (empty when it is not configured).
QString BuildMonitorImageURL(QString pathTemplate, TDateTime second);
