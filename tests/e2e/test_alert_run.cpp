// The alerts a headless run traces against the shipped scenarios. Each run joins its scenario ten
// seconds before the first report (the simulator's --epoch), so that the clock is set before the
// warning starts and the run takes well under a minute.

#include <gtest/gtest.h>

#include <QDateTime>

#include "ProgramRun.h"

namespace {

const QString ShippedScenarios = QStringLiteral(TREVLIN_SIM_SCENARIOS);

struct TExpectedAlert {
  const char* Kind;
  const char* Sound;
  bool StartSound;
  int ReportNo;
  const char* Message;
};

// The scenario's time 0 as many seconds ago as given, in Japan time as the simulator reads it.
QString EpochSecondsAgo(int seconds) {
  return QDateTime::currentDateTimeUtc().addSecs(9 * 3600 - seconds).toString(QStringLiteral("yyyyMMddHHmmss"));
}

std::vector<QJsonObject> AlertsOfRun(const QString& scenario, int joinAt, double longitude, double latitude,
                                     int seconds) {
  TSimulatorProcess simulator(ShippedScenarios + u'/' + scenario, 0, {"--epoch", EpochSecondsAgo(joinAt)});
  TProgramFolder folder;
  PointAt(folder, simulator, QString("[Place]\r\nLongitude=%1\r\nLatitude=%2\r\n").arg(longitude).arg(latitude));
  const TRun run = folder.Run({}, seconds);
  EXPECT_FALSE(run.Crashed) << run.Errors.toStdString();
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_TRUE(run.LastCounters()["clockSynced"].toBool());
  return run.Calls("Alert");
}

void ExpectAlerts(const std::vector<QJsonObject>& alerts, const std::vector<TExpectedAlert>& expected) {
  ASSERT_EQ(alerts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const QJsonObject& a = alerts[i];
    EXPECT_EQ(a["kind"], expected[i].Kind) << i;
    EXPECT_EQ(a["sound"], expected[i].Sound) << i;
    EXPECT_EQ(a["startSound"], expected[i].StartSound) << i;
    EXPECT_EQ(a["reportNo"], expected[i].ReportNo) << i;
    EXPECT_EQ(a["message"].toString(), QString::fromUtf8(expected[i].Message)) << i;
    EXPECT_EQ(a["notify"], true) << i;
    EXPECT_EQ(a["training"], false) << i;
  }
}

// Tsukuba, 20 km from the epicentre: the shaking reaches class 3 two seconds after the first report.
// The forecast chimes at once; its upgrade a second later is told without sound (equal strength within
// 3 s); the shaking and then the warning are stronger and cut in. The later reports change nothing, and
// the shaking stays above class 3 for less than a minute of this run.
TEST(AlertRun, DefaultScenarioForecastShakingWarning) {
  const auto alerts = AlertsOfRun("default.json", 14, 140.11, 36.08, 34);
  ExpectAlerts(alerts, {{"forecast", "forecast", true, 1, "茨城県南部 M4.9 最大震度3"},
                        {"upgrade", "forecast", false, 2, "茨城県南部 M5.3 最大震度4"},
                        {"shaking", "shaking", true, 0, "現在地 震度3"},
                        {"upgrade", "warning", true, 3, "茨城県南部 M5.6 最大震度5弱"}});
}

// Onagawa, 130 km from the epicentre off Miyagi: the forecast, the warning from the fourth report, and
// the S wave's shaking at the place about half a minute later.
TEST(AlertRun, LargeOffshoreScenarioForecastWarningShaking) {
  const auto alerts = AlertsOfRun("large-offshore.json", 11, 141.45, 38.44, 38);
  ExpectAlerts(alerts, {{"forecast", "forecast", true, 1, "三陸沖 M7.2 最大震度6強"},
                        {"upgrade", "warning", true, 4, "三陸沖 M7.9 最大震度6強"},
                        {"shaking", "shaking", true, 0, "現在地 震度4"}});
}

}  // namespace
