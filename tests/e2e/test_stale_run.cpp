// The monitor service stopped in the middle of a run with the window: the window's trace says from when
// its data is stale instead of passing the last second off as current, and no repaint claims otherwise.

#include <QThread>
#include <future>

#include "ProgramRun.h"

namespace {

TEST(StaleRun, MonitorServiceStoppedMidRunMakesTheWindowSayItsDataIsStale) {
  auto simulator = std::make_unique<TSimulatorProcess>(QStringLiteral(TREVLIN_SIM_SCENARIOS "/quiet-hour.json"), 0);
  TProgramFolder folder;
  PointAt(folder, *simulator);
  auto window = std::async(std::launch::async, [&] { return folder.Run({"--trace"}, 30); });
  // The window shows the service's seconds for a while; then the service goes away for good.
  QThread::sleep(12);
  simulator.reset();
  const TRun run = window.get();
  ASSERT_FALSE(run.Crashed) << run.Errors.toStdString();
  ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();

  const auto stale = run.Calls("Stale");
  ASSERT_FALSE(stale.empty());
  EXPECT_GE(stale.back()["seconds"].toInt(), 5);
  EXPECT_TRUE(run.Calls("Fresh").empty() ||
              run.Calls("Fresh").back()["atMs"].toDouble() < stale.back()["atMs"].toDouble());
  for (const auto& repaint : run.Calls("Repaint"))
    EXPECT_LT(repaint["atMs"].toDouble(), stale.back()["atMs"].toDouble())
        << repaint["second"].toString().toStdString();
}

}  // namespace
