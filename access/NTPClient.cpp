/*
 * Keeps the clock offset on a background thread: Execute asks TNTPSchedule when a turn is due,
 * DoNow makes one exchange, stores the result in the shared ClockOffset and ClockSynced and hands
 * the display update to the view. The exchange is injectable and defaults to SntpExchange, which
 * is given ShouldStop.
 */
#include "NTPClient.h"

#include <cmath>
#include <exception>

#include "Clock.h"
#include "DateTime.h"
#include "Hosts.h"
#include "Log.h"
#include "NTPSchedule.h"

QString FormatClockOffset(double offsetDays, bool localBehind) {
  // Days times MSecsPerDay, rounded: 1.4282e-5 days gives 1234 ms, shown "1.234 秒".
  const auto ms = static_cast<std::int64_t>(std::nearbyint(std::fabs(offsetDays) * MSecsPerDay));
  const QString text =
      QStringLiteral("%1.%2 秒").arg(ms / 1000).arg(static_cast<int>(ms % 1000), 3, 10, QLatin1Char('0'));
  // Zero never gets a sign, so it reads "0.000 秒", not "-0.000 秒".
  return localBehind || ms == 0 ? text : u'-' + text;
}

TNTPClient::TNTPClient(TTrevlinView* view, TExchange exchange) : TViewThread(view), FExchange(std::move(exchange)) {
  if (!FExchange)
    FExchange = [this](const QString& host, int port, int timeoutMs) {
      return SntpExchange(host, port, timeoutMs, [this] { return ShouldStop(); });
    };
  AddLog(ltNTP, QStringLiteral("NTPClient start"), QString());
}

void TNTPClient::DoNow() {
  const THosts hosts = Hosts();
  if (hosts.Ntp.isEmpty()) return;  // no server configured: the clock stays as it is
  const TSntpResult result = FExchange(hosts.Ntp, hosts.NtpPort, NTPReceiveTimeoutMs);
  if (!result.Valid) {
    if (!ShouldStop()) AddLog(ltNetError, QStringLiteral("TNTPClient.DoNow"), result.Error);
    return;
  }
  // The offset is stored before the stop check; a stop then skips only marking the clock synced,
  // counting and the display.
  ClockOffset = result.Offset;
  if (ShouldStop()) return;
  ClockSynced = true;
  // Taken here so the handed-over code shows this exchange's count.
  const int count = ++FAdjustedCount;
  AddLog(ltNTP, QStringLiteral("TNTPClient.DoNow"), QStringLiteral("adjusted clock"));
  HandOver([&] {
    const QString time = FormatDateTime(QStringLiteral("hh:nn:ss"), AdjustedNow());
    // The local clock is behind when Japan time is at or before the server's time.
    const QString offset = FormatClockOffset(result.Offset, JapanNow() <= result.ServerTime);
    FView->UpdateNTPDisplay(time, offset, QString::number(count));
  });
}

void TNTPClient::Execute() {
  TNTPSchedule schedule(JapanNow());
  while (!ShouldStop()) {
    try {
      if (schedule.Turn(JapanNow())) {
        try {
          DoNow();
        } catch (const std::exception& e) {
          AddLog(ltNetError, QStringLiteral("TNTPClient.DoNow"), QString::fromUtf8(e.what()));
        }
        // Reported after the attempt whether it succeeded, failed or threw, so the schedule moves
        // on either way.
        schedule.ExchangeDone(JapanNow());
      }
      if (ShouldStop()) break;
      Sleep(LoopPause);
    } catch (const std::exception& e) {
      AddErrorLog(QStringLiteral("TNTPClient.Execute"), e);
    }
  }
}
