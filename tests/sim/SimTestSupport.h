/*
 * Derives every URL from the simulator's own clock, so that a test names a scenario second and
 * gets the path the service publishes for that second. Each fetch uses a fresh HTTP client.
 */
#pragma once
// Shared by the simulator's tests: a simulator whose time 0 lies ten minutes in the past (so every
// second of a short scenario is published), the paths of one second, and downloads through the
// program's own HTTP client.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

#include "Bitmap.h"
#include "Clock.h"
#include "DateTime.h"
#include "Http.h"
#include "MonitorSimulator.h"
#include "Records.h"
#include "Scenario.h"

inline TDateTime WholeSecondsAgo(int seconds) {
  const std::int64_t ms = DateTimeToMilliseconds(JapanNow());
  // Truncates to the whole second before going back: a time ending in .345 s with seconds 600
  // gives exactly ten minutes before the last full second.
  return MillisecondsToDateTime(ms - ms % 1000 - seconds * 1000LL);
}

inline TScenario ScenarioFromText(const char* json) {
  TScenario scenario;
  QString error;
  if (!ParseScenario(QByteArray(json), scenario, error)) qFatal("test scenario: %s", qPrintable(error));
  return scenario;
}

// The simulator's tests read every answer whole, the hostile ones of 20 MiB too.
inline constexpr qsizetype AnyBodyBytes = 64 * 1024 * 1024;

struct TFetched {
  THTTPResult Result;
  QByteArray Body;
};

class TSimUnderTest {
 public:
  explicit TSimUnderTest(const TScenario& scenario, TDateTime epoch = WholeSecondsAgo(600),
                         std::int64_t clockOffsetMs = 0) {
    TSimOptions options;
    options.Epoch = epoch;
    options.ClockOffsetMs = clockOffsetMs;
    Sim = TMonitorSimulator::Start(scenario, options);
  }

  TDateTime At(int scenarioSecond) const { return Sim->Service().Clock().SecondAt(scenarioSecond); }
  QString Url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(Sim->HttpPort()).arg(path);
  }

  QString RealTimePath(TTrevlinIndex kind, int t) const {
    const QString code = QString::fromLatin1(TrevlinIndexURLStr[kind]);
    // The kind's code names both the folder and the file's middle part, e.g.
    // ".../RealTimeImg/<code>/20261212/20261212120023.<code>.gif" for the second at 12:00:23.
    return QStringLiteral("/data/map_img/RealTimeImg/%1/%2/%3.%1.gif").arg(code, Date(t), DateTime(t));
  }
  QString EstShindoPath(int t) const {
    return QStringLiteral("/data/map_img/EstShindoImg/eew/%1/%2.eew.gif").arg(Date(t), DateTime(t));
  }
  QString PsWavePath(int t) const {
    return QStringLiteral("/data/map_img/PSWaveImg/eew/%1/%2.eew.gif").arg(Date(t), DateTime(t));
  }
  // The second's timestamp appears twice, in the file name and inside the jQuery( ) query.
  QString EewPath(int t) const { return QStringLiteral("/webservice/hypo/eew/%1.json?jQuery(%1)").arg(DateTime(t)); }

  TFetched Get(const QString& path, int responseTimeoutMs = 5000) const {
    THTTPClient client;
    // Only the response time-out is the caller's; the slow fault test lowers it below the
    // simulator's delay.
    client.SetTimeouts(2000, 2000, responseTimeoutMs);
    TFetched fetched;
    fetched.Result = client.Get(Url(path), fetched.Body, AnyBodyBytes);
    return fetched;
  }
  long Head(const QString& path) const {
    THTTPClient client;
    return client.Head(Url(path)).StatusCode;
  }

  std::unique_ptr<TMonitorSimulator> Sim;

 private:
  QString Date(int t) const { return FormatDateTime(QStringLiteral("yyyymmdd"), At(t)); }
  // nn stands for minutes in this format, so a second gives 14 digits.
  QString DateTime(int t) const { return FormatDateTime(QStringLiteral("yyyymmddhhnnss"), At(t)); }
};
