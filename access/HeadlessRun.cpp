#include "HeadlessRun.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>

#include "AccessGlobals.h"
#include "AlertingView.h"
#include "Clock.h"
#include "DateTime.h"
#include "EEWAccess.h"
#include "EstIntAccess.h"
#include "EventRecorder.h"
#include "FrameClock.h"
#include "Globals.h"
#include "Grid.h"
#include "HeadlessRecorder.h"
#include "InitNow.h"
#include "Log.h"
#include "MaskArray.h"
#include "NearestSpots.h"
#include "PSWavesAccess.h"
#include "SpotList.h"
#include "Synchronize.h"
#include "TrevlinAccess.h"

namespace {

constexpr int MainLoopIntervalMs = 200;
volatile std::sig_atomic_t StopRequested = 0;

void RequestStop(int) { StopRequested = 1; }

void ApplySettingsMirrors(const TSettings& s) {
  MinScale = s.MinScale;
  MinShindoScale = s.MinShindoScale;
  NoiseThreshold = s.NoiseThreshold;
  IsDebug = s.IsDebug;
  CurrentTrevlinIndex = KIacmap_s;
}

void ApplyPlace(const TSettings& s) {
  const TPointF place{static_cast<float>(s.Longitude), static_cast<float>(s.Latitude)};
  CurrentPoint = place;
  CurrentGridPoint = GeoToGrid(place);
  TNearestSpots spots = NearestSpots();
  if (ComputeNearestSpots(MasterSpotList, place, spots)) SetNearestSpots(spots);
}

// The main loop's work: the frame clock, the log files, a counter snapshot once a second.
class THeadlessLoop {
 public:
  THeadlessLoop(TFrameClock& clock, THeadlessRecorder& recorder, int delayMs)
      : FClock(clock), FRecorder(recorder), FDelayMs(delayMs) {}

  void Tick() {
    if (Terminating.load()) return;
    if (StopRequested) {
      QCoreApplication::quit();
      return;
    }
    FClock.AdvanceIfDue(FDelayMs);
    WriteQueuedLogs();
    const std::int64_t second = DateTimeToMilliseconds(AdjustedNow()) / 1000;
    if (second != FLastCounterSecond) {
      FLastCounterSecond = second;
      FRecorder.WriteCounters();
    }
  }

 private:
  TFrameClock& FClock;
  THeadlessRecorder& FRecorder;
  int FDelayMs;
  std::int64_t FLastCounterSecond = 0;
};

}  // namespace

int RunHeadless(const THeadlessOptions& options) {
  StopRequested = 0;
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  const TSettings& settings = options.Settings;
  ApplySettingsMirrors(settings);
  LoadMaskArray();
  TFrameClock clock;
  THeadlessRecorder recorder(stdout, &clock);
  TAlertDecider decider(settings.Alert.ShakingClass);
  TAlertingView view(recorder, decider, [&recorder](const TAlertEvent& event) { recorder.WriteAlert(event); });
  InitNow(&view);
  ConfigureEventRecorder(settings.Recorder);
  MasterSpotList = GetSpotList();
  ApplyPlace(settings);
  SetLatestEEW({});

  // The order the window starts them in: EEW first, so a warning is known as early as possible.
  auto eew = std::make_unique<TEEWAccess>(&view);
  auto trevlin = std::make_unique<TTrevlinAccess>(&view);
  auto estInt = std::make_unique<TEstIntAccess>(&view);
  auto psWaves = std::make_unique<TPSWavesAccess>(&view);
  for (TThread* thread : std::initializer_list<TThread*>{eew.get(), trevlin.get(), estInt.get(), psWaves.get()})
    thread->Start();

  NextAccessTime = 0;
  if (options.Replay)
    clock.StartReplay(*options.Replay, settings.Delay);
  else
    clock.SetTrevlinTime(settings.Delay);
  THeadlessLoop loop(clock, recorder, settings.Delay);
  QTimer mainLoop;
  mainLoop.setInterval(MainLoopIntervalMs);
  QObject::connect(&mainLoop, &QTimer::timeout, [&loop] { loop.Tick(); });
  mainLoop.start();
  if (options.Seconds > 0) QTimer::singleShot(options.Seconds * 1000, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();

  // Terminating first: threads waiting in a hand-over give up, every loop ends at its next test.
  mainLoop.stop();
  WaitForThreads({eew.get(), trevlin.get(), estInt.get(), psWaves.get()});
  eew.reset();
  trevlin.reset();
  estInt.reset();
  psWaves.reset();
  // Unlike the window, the headless run keeps every log line: from Terminating on they are written
  // directly, so draining the queue here loses none. The last snapshot follows the workers' end.
  WriteQueuedLogs();
  FinalNow();
  recorder.WriteCounters();
  ClearSpotList(MasterSpotList);
  return 0;
}
