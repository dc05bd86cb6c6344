/*
 * Runs the built simulator executable as a child process and checks its command-line contract. The
 * program prints one line announcing its HTTP port, NTP port and epoch, serves scenario images
 * relative to that epoch, answers 404 for seconds still in the future, and exits with code 0 when
 * terminated. A second test checks that a missing scenario file gives a non-zero exit and an error
 * naming the file. A third renders the default scenario's images in process and saves them as PNG.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include "SimService.h"
#include "SimTestSupport.h"

// The executable as scripts and the end-to-end runs use it.
TEST(MonitorSimProgram, ServesTheScenarioOnTheAnnouncedPortsAndStopsOnTerm) {
  QProcess process;
  // The epoch is 600 s in the past, written as 14 digits, so by the time the requests are made the
  // default scenario has already been published.
  const QString epoch = FormatDateTime(QStringLiteral("yyyymmddhhnnss"), WholeSecondsAgo(600));
  // Port 0 for both HTTP and NTP lets the program pick free ports, which is why they are read back
  // from the announcement line.
  process.start(QStringLiteral(MONITOR_SIM_EXE),
                {QStringLiteral("--scenario"), QStringLiteral(TREVLIN_SIM_SCENARIOS "/default.json"),
                 QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--ntp-port"), QStringLiteral("0"),
                 QStringLiteral("--clock-offset"), QStringLiteral("250"), QStringLiteral("--epoch"), epoch});
  ASSERT_TRUE(process.waitForStarted(10000));
  // Waits for the first output line; on timeout the child's stderr is printed to show why it never
  // announced itself.
  ASSERT_TRUE(process.waitForReadyRead(20000)) << qPrintable(QString::fromLocal8Bit(process.readAllStandardError()));
  const QString line = QString::fromLocal8Bit(process.readLine());
  const auto m = QRegularExpression(QStringLiteral("http=(\\d+) ntp=(\\d+) epoch=(\\d{14})")).match(line);
  ASSERT_TRUE(m.hasMatch()) << qPrintable(line);
  EXPECT_EQ(m.captured(3), epoch);
  const QString base = QStringLiteral("http://127.0.0.1:%1").arg(m.captured(1));
  // 30 s after the epoch is 10 s after the default quake's origin at 20 s, so the P/S-wave image
  // exists.
  const TDateTime during = IncMilliSecond(WholeSecondsAgo(600), 30000);
  const QString image = QStringLiteral("/data/map_img/PSWaveImg/eew/%1/%2.eew.gif")
                            .arg(FormatDateTime(QStringLiteral("yyyymmdd"), during),
                                 FormatDateTime(QStringLiteral("yyyymmddhhnnss"), during));
  THTTPClient client;
  QByteArray body;
  EXPECT_EQ(client.Get(base + image, body, MonitorImageMaxBytes).StatusCode, 200);
  EXPECT_EQ(DecodeBitmap(body).size(), QSize(352, 400));
  const QString future = QStringLiteral("/webservice/hypo/eew/%1.json")
                             .arg(FormatDateTime(QStringLiteral("yyyymmddhhnnss"), WholeSecondsAgo(-30)));
  EXPECT_EQ(client.Head(base + future).StatusCode, 404);
  // The program must stop on its own within 10 s of the termination request, with a normal exit
  // and exit code 0.
  process.terminate();
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
}

TEST(MonitorSimProgram, RefusesABrokenScenario) {
  QProcess process;
  process.start(QStringLiteral(MONITOR_SIM_EXE), {QStringLiteral("--scenario"), QStringLiteral("/nonexistent.json")});
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_NE(process.exitCode(), 0);
  EXPECT_TRUE(process.readAllStandardError().contains("nonexistent.json"));
}

// The picture check: one real-time image during the shaking, the P/S-wave and estimated-intensity
// images and the base map of the default scenario, saved as PNG into <build>/sim-pictures for a look.
TEST(SimPictures, SavesShakingAndWaveImagesAsPng) {
  const TScenario scenario = DefaultScenario();
  // A fixed epoch, rather than the current time, keeps the rendered moments independent of when
  // the test runs.
  const TDateTime epoch = EncodeDateTime(2026, 12, 12, 12, 0, 0);
  const TSimService service(scenario, TSimClock(epoch, 0, scenario.PublicationDelay));
  // 35 s and 38 s after the epoch fall 15 s and 18 s after the default quake's origin at 20 s,
  // while the shaking and waves are under way.
  const TDateTime shaking = IncMilliSecond(epoch, 35000), waves = IncMilliSecond(epoch, 38000);
  const QDir folder(QStringLiteral(TREVLIN_SIM_PICTURES));
  // mkpath(".") creates the picture folder itself together with any missing parents.
  ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
  const std::pair<QString, QByteArray> pictures[] = {
      {QStringLiteral("realtime-jma_s.png"), service.RealTimeGif(KIjma_s, shaking)},
      {QStringLiteral("realtime-acmap_s.png"), service.RealTimeGif(KIacmap_s, shaking)},
      {QStringLiteral("pswave.png"), service.PsWaveGif(waves)},
      {QStringLiteral("estshindo.png"), service.EstShindoGif(waves)},
      {QStringLiteral("base_map_b.png"), service.BaseMapGif()},
  };
  for (const auto& [name, gif] : pictures) {
    const QImage image = DecodeBitmap(gif);
    // All five images, the base map included, must decode to 352 x 400 before they are written
    // out.
    ASSERT_EQ(image.size(), QSize(352, 400)) << qPrintable(name);
    EXPECT_TRUE(image.save(folder.filePath(name))) << qPrintable(folder.filePath(name));
  }
}
