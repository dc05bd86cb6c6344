#include "HeadlessRun.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "Acquisition.h"
#include "Globals.h"

namespace {

constexpr int MainLoopIntervalMs = 200;
volatile std::sig_atomic_t StopRequested = 0;

void RequestStop(int) { StopRequested = 1; }

}  // namespace

int RunHeadless(const THeadlessOptions& options) {
  StopRequested = 0;
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  TAcquisition acquisition(nullptr, stdout);
  acquisition.Start(options.Settings, true);
  acquisition.StartClock(options.Replay);
  QTimer mainLoop;
  mainLoop.setInterval(MainLoopIntervalMs);
  QObject::connect(&mainLoop, &QTimer::timeout, [&acquisition] {
    if (StopRequested && !Terminating.load())
      QCoreApplication::quit();
    else
      acquisition.Tick();
  });
  mainLoop.start();
  if (options.Seconds > 0) QTimer::singleShot(options.Seconds * 1000, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();

  mainLoop.stop();
  // Unlike the window, the headless run keeps every log line: from Terminating on they are written
  // directly, so the stop's draining of the queue loses none.
  acquisition.Stop();
  return 0;
}
