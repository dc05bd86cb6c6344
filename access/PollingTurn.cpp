/*
 * Links a polling thread to the frame clock's shared atomics. NextAccessTime times the requests,
 * RequestTime and RequestTimeline name the second, and RequestQueue receives the requests. Each
 * thread keeps its own last access time and timeline, which these functions compare and bring up
 * to date.
 */
#include "PollingTurn.h"

#include <cmath>

#include "AccessGlobals.h"
#include "Clock.h"
#include "DateTime.h"
#include "Hosts.h"
#include "Thread.h"

bool AccessTimeReached(TDateTime& lastAccessTime) {
  const TDateTime next = NextAccessTime.load();
  // A remembered value equal to next means this frame second's batch has already gone. A later
  // turn therefore returns false until NextAccessTime moves on.
  if (lastAccessTime == next || AdjustedNow() < next) return false;
  lastAccessTime = next;
  return true;
}

std::chrono::milliseconds UntilNextAccess() {
  const double next = NextAccessTime.load();
  if (next <= 0) return LoopPause;
  // TDateTime counts days, so the difference times MSecsPerDay is in milliseconds. For example,
  // 0.3 ms left rounds up to a 1 ms pause.
  const double untilMs = (next - AdjustedNow()) * MSecsPerDay;
  if (untilMs <= 0 || untilMs >= LoopPause.count()) return LoopPause;
  // Rounded up: the clock counts whole milliseconds, and a wake before the access time is a turn lost.
  return std::chrono::milliseconds(static_cast<long long>(std::ceil(untilMs)));
}

TFrameSecond RequestedSecond() {
  TFrameSecond frame;
  frame.Timeline = RequestTimeline.load();
  frame.Second = RequestTime.load();
  return frame;
}

bool TimelineChanged(std::uint64_t& seen) {
  const std::uint64_t current = RequestTimeline.load();
  if (current == seen) return false;
  seen = current;
  return true;
}

void IssueRequest(const TFrameSecond& frame, const QString& url, TAccessKind kind, TTrevlinIndex trevlinIndex) {
  if (url.isEmpty()) return;
  auto request = std::make_unique<TRequestRec>();
  request->DateTime = frame.Second;
  request->Timeline = frame.Timeline;
  request->URL = url;
  request->AccessKind = kind;
  request->TrevlinIndex = trevlinIndex;
  PushQueue(RequestQueue, std::move(request));
}

QString BuildMonitorImageURL(QString pathTemplate, TDateTime second) {
  pathTemplate.replace(QStringLiteral("%Date%"), FormatDateTime(QStringLiteral("yyyymmdd"), second));
  pathTemplate.replace(QStringLiteral("%DateTime%"), FormatDateTime(QStringLiteral("yyyymmddhhnnss"), second));
  return MonitorURL(pathTemplate);
}
