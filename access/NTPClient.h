#pragma once
// The clock keeper: measures the offset of our clock against the NTP server on the schedule of
// TNTPSchedule and publishes it as ClockOffset. The machine's clock is never set.

#include <QString>
#include <functional>

#include "SntpExchange.h"
#include "ViewThread.h"

inline constexpr int NTPReceiveTimeoutMs = 10000;

// The offset's magnitude in seconds with milliseconds, "1.234 秒" (a minute and more shown whole), with
// "-" in front when the local clock runs ahead of the server and the offset is not zero.
QString FormatClockOffset(double offsetDays, bool localBehind);

class TNTPClient : public TViewThread {
 public:
  using TExchange = std::function<TSntpResult(const QString& host, int port, int timeoutMs)>;
  // Exchange defaults to a real SNTP exchange with the [Hosts] NTP server.
  explicit TNTPClient(TTrevlinView* view, TExchange exchange = {});

  // One exchange and its publication. An exchange without a valid time changes nothing and logs a
  // "NetError.log" line.
  void DoNow();
  int AdjustedCount() const { return FAdjustedCount.load(); }

 protected:
  void Execute() override;

 private:
  TExchange FExchange;
  std::atomic<int> FAdjustedCount{0};
  TJoinOnDestroy FJoin{*this};
};
